#!/usr/bin/env python3
"""Draws the pictures of the quotation's roof page: one PNG per measured kind
of roof line in pictures/<id>.png, a plan of a small roof with the lines or the
area that kind measures drawn in red. The pictures are plain drawings written
here; run this script again after changing one."""
import os
import struct
import zlib

WIDTH, HEIGHT = 96, 72
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
RED = (200, 40, 40, 255)
FILL = (240, 190, 180, 255)

# A hipped roof in the shape of an L: outline, ridges, hips and the valley.
L_OUTLINE = [(8, 8), (88, 8), (88, 64), (56, 64), (56, 40), (8, 40)]
L_RIDGES = [((24, 24), (72, 24)), ((72, 24), (72, 48))]
L_HIPS = [((8, 8), (24, 24)), ((8, 40), (24, 24)), ((88, 8), (72, 24)), ((56, 64), (72, 48)), ((88, 64), (72, 48))]
L_VALLEYS = [((56, 40), (72, 24))]
# A gable roof: the eaves along the long sides, the sloped edges at the gables.
G_EAVES = [((8, 14), (88, 14)), ((8, 58), (88, 58))]
G_RIDGE = [((8, 36), (88, 36))]
G_GABLES = [((8, 14), (8, 58)), ((88, 14), (88, 58))]


def closed(points):
    return [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]


def inside(points, x, y):
    # Even-odd rule at the pixel's centre.
    px, py = x + 0.5, y + 0.5
    result = False
    for (x1, y1), (x2, y2) in closed(points):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


class Picture:
    def __init__(self):
        self.pixels = [WHITE] * (WIDTH * HEIGHT)

    def dot(self, x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y * WIDTH + x] = colour

    def line(self, a, b, colour, width=1):
        (x1, y1), (x2, y2) = a, b
        steps = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(steps + 1):
            x = round(x1 + (x2 - x1) * i / steps)
            y = round(y1 + (y2 - y1) * i / steps)
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx, y + dy, colour)

    def lines(self, segments, colour, width=1):
        for a, b in segments:
            self.line(a, b, colour, width)

    def fill(self, points, colour, hatched=False):
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if inside(points, x, y) and (not hatched or (x + y) % 4 == 0):
                    self.dot(x, y, colour)


def l_roof(red_segments=(), area=False, covered=False):
    p = Picture()
    if area:
        p.fill(L_OUTLINE, FILL)
    if covered:
        p.fill(L_OUTLINE, RED, hatched=True)
    p.lines(closed(L_OUTLINE) + L_RIDGES + L_HIPS + L_VALLEYS, GREY)
    p.lines(red_segments, RED, 2)
    return p


def gable_roof():
    p = Picture()
    p.lines(G_EAVES + G_RIDGE, GREY)
    p.lines(G_GABLES, RED, 2)
    return p


PICTURES = {
    220: lambda: l_roof(L_RIDGES),                 # ridges
    221: lambda: l_roof(closed(L_OUTLINE)),        # eaves
    222: lambda: l_roof(area=True),                # roof area
    223: gable_roof,                               # sloped edges and verges
    224: lambda: l_roof(L_HIPS),                   # hips
    225: lambda: l_roof(L_VALLEYS),                # valleys
    996: lambda: l_roof(area=True, covered=True),  # covered roof area
}


def write_png(path, width, height, pixels):
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in pixels[y * width:(y + 1) * width]) for y in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'pictures')
    for number, draw in PICTURES.items():
        write_png(os.path.join(folder, '%d.png' % number), WIDTH, HEIGHT, draw().pixels)


if __name__ == '__main__':
    main()
