// Lines gathered for one drawing call on a picture land on the same pixels,
// in the same order among the other drawing, as lines drawn one by one. The
// same drawing goes to a picture (where plain lines are gathered) and to a
// pixmap (where each is drawn at once); the two must match pixel for pixel.
#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <functional>

#include "platform/qt/qpainter_dc.h"
#include "support/qt_app.h"

namespace {

constexpr int kLinesSize = 160;

struct CLinesCase {
  const char* pszName;
  std::function<void(CDC&)> draw;
};

// A fan of lines from one corner, each of the colour given.
void vLinesFan(CDC& dc, int nFrom, int nCount, COLORREF colour) {
  dc.SelectObject(CPen(PS_SOLID, 1, colour));
  for (int i = 0; i < nCount; ++i) {
    dc.MoveTo(nFrom, 5);
    dc.LineTo(5 + (i * 37) % 150, 150 - (i * 53) % 140);
  }
}

// A font of the height given (pixels, whatever the device's resolution)
// selected, with the background mode given; the font comes back.
CFont SelectFont(CDC& dc, int nHeight, int nBkMode) {
  CFont font;
  font.m_nHeight = -nHeight;
  dc.SelectObject(font);
  dc.SetBkMode(nBkMode);
  return font;
}

// 100 units a pixel: corners closer than that land on one pixel, members
// 45 wide and 8000 long are far out of zoom.
void vHundredUnitsAPixel(CDC& dc) {
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(10, 10);
}

QImage LinesOnPicture(const std::function<void(CDC&)>& draw) {
  QImage image(kLinesSize, kLinesSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    draw(dc);
  }
  return image;
}

QImage LinesOneByOne(const std::function<void(CDC&)>& draw) {
  QPixmap pixmap(kLinesSize, kLinesSize);
  pixmap.fill(Qt::white);
  {
    QPainter painter(&pixmap);
    CQPainterDC dc(painter);
    draw(dc);
  }
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(CQPainterDCLines, GatheredLinesDrawWhatSingleLinesDraw) {
  TestQtApp();
  const CLinesCase cases[] = {
      {"the pen changes between lines",
       [](CDC& dc) {
         for (int k = 0; k < 6; ++k) vLinesFan(dc, 10 + 20 * k, 15, k % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
       }},
      {"a polygon covers the lines before it and lies under those after it",
       [](CDC& dc) {
         vLinesFan(dc, 20, 30, RGB(0, 128, 0));
         dc.SelectObject(CBrush(RGB(200, 200, 0)));
         const CPoint quad[4] = {CPoint(30, 30), CPoint(120, 40), CPoint(110, 120), CPoint(40, 110)};
         dc.Polygon(quad, 4);
         vLinesFan(dc, 140, 30, RGB(0, 128, 0));
       }},
      {"the clip changes between lines",
       [](CDC& dc) {
         vLinesFan(dc, 10, 20, RGB(0, 0, 0));
         dc.SaveDC();
         dc.IntersectClipRect(40, 40, 120, 120);
         vLinesFan(dc, 60, 20, RGB(0, 0, 0));
         dc.RestoreDC(-1);
         vLinesFan(dc, 110, 20, RGB(0, 0, 0));
       }},
      {"the mapping changes under a wide pen",
       [](CDC& dc) {
         dc.SetMapMode(MM_ANISOTROPIC);
         dc.SetWindowExt(100, 100);
         dc.SetViewportExt(100, 100);
         dc.SelectObject(CPen(PS_SOLID, 4, RGB(0, 0, 160)));
         dc.MoveTo(10, 10);
         dc.LineTo(150, 60);
         dc.SetViewportExt(200, 200);
         dc.MoveTo(5, 40);
         dc.LineTo(70, 10);
       }},
      {"dashed and dotted pens",
       [](CDC& dc) {
         for (int style : {PS_DASH, PS_DOT, PS_DASHDOT}) {
           dc.SelectObject(CPen(style, 1, RGB(0, 0, 0)));
           for (int i = 0; i < 10; ++i) {
             dc.MoveTo(5, 10 + 14 * i + style);
             dc.LineTo(155, 20 + 12 * i);
           }
         }
       }},
      {"xor lines between copied ones",
       [](CDC& dc) {
         vLinesFan(dc, 30, 20, RGB(0, 0, 0));
         dc.SetROP2(R2_XORPEN);
         vLinesFan(dc, 80, 20, RGB(255, 255, 255));
         dc.SetROP2(R2_COPYPEN);
         vLinesFan(dc, 130, 20, RGB(255, 0, 0));
       }},
      {"a label over lines, lines over the label",
       [](CDC& dc) {
         vLinesFan(dc, 30, 25, RGB(0, 0, 255));
         SelectFont(dc, 14, OPAQUE);
         dc.TextOut(20, 60, "T12 over the lines");
         vLinesFan(dc, 120, 25, RGB(0, 0, 255));
       }},
      {"null pens and the no-op raster operation leave nothing",
       [](CDC& dc) {
         dc.SelectObject(CPen(PS_NULL, 1, RGB(0, 0, 0)));
         dc.MoveTo(0, 0);
         dc.LineTo(150, 150);
         dc.SetROP2(R2_NOP);
         vLinesFan(dc, 40, 10, RGB(0, 0, 0));
         dc.SetROP2(R2_COPYPEN);
         vLinesFan(dc, 90, 10, RGB(0, 0, 0));
       }},
      {"more lines than one gathering holds", [](CDC& dc) { vLinesFan(dc, 80, 9000, RGB(90, 0, 90)); }},
      {"labels, fills and xor lines over many chunks handed to the paint thread",
       [](CDC& dc) {
         SelectFont(dc, 11, TRANSPARENT);
         for (int i = 0; i < 1500; ++i) {
           const int x = (i * 37) % 140, y = (i * 53) % 140;
           dc.SetROP2(i % 7 ? R2_COPYPEN : R2_XORPEN);
           dc.SelectObject(CPen(PS_SOLID, 1, i % 7 ? RGB(i % 255, 0, 90) : RGB(255, 255, 255)));
           dc.SelectObject(CBrush(RGB(0, (i * 3) % 255, 200)));
           const CPoint tri[3] = {CPoint(x, y), CPoint(x + 12, y + 3), CPoint(x + 4, y + 11)};
           dc.Polygon(tri, 3);
           dc.MoveTo(x, y + 12);
           dc.LineTo(x + 15, y);
           dc.SetROP2(R2_COPYPEN);
           if (i % 5 == 0) {
             dc.SetTextColor(RGB(0, 0, (i * 7) % 255));
             dc.TextOut(x, y, i % 2 ? "T12" : "G3");
           }
           if (i % 97 == 0) dc.FillSolidRect(CRect(x, y, x + 20, y + 9), RGB(250, 250, 0));
         }
       }},
      {"polygons squeezed onto one line of pixels, under and over filled ones",
       [](CDC& dc) {
         vHundredUnitsAPixel(dc);
         dc.SelectObject(CBrush(RGB(0, 160, 0)));
         for (int i = 0; i < 40; ++i) {
           dc.SelectObject(CPen(PS_SOLID, 1, i % 3 ? RGB(0, 0, 0) : RGB(200, 0, 0)));
           const int x = 300 + i * 370;
           const CPoint member[4] = {CPoint(x, 200), CPoint(x + 45, 200), CPoint(x + 45, 8200), CPoint(x, 8200)};
           dc.Polygon(member, 4);
           // Across, and along a slope of one pixel in two.
           const CPoint across[4] = {CPoint(200, x), CPoint(8200, x), CPoint(8200, x + 30), CPoint(200, x + 30)};
           dc.Polygon(across, 4);
           const CPoint slope[3] = {CPoint(x, 9000), CPoint(x + 2000, 10000), CPoint(x + 1000, 9500)};
           dc.Polygon(slope, 3);
         }
         // A filled polygon covers the squeezed ones before it, and those
         // after it lie on its fill.
         dc.SelectObject(CBrush(RGB(250, 200, 0)));
         const CPoint quad[4] = {CPoint(2000, 2000), CPoint(9000, 2500), CPoint(8500, 9000), CPoint(2500, 8000)};
         dc.Polygon(quad, 4);
         const CPoint onTop[4] = {CPoint(5000, 1000), CPoint(5030, 1000), CPoint(5030, 12000), CPoint(5000, 12000)};
         dc.Polygon(onTop, 4);
         // One point, a dashed pen and a wide pen keep the painter's polygon.
         const CPoint dot[4] = {CPoint(14000, 14000), CPoint(14010, 14000), CPoint(14010, 14010), CPoint(14000, 14010)};
         dc.Polygon(dot, 4);
         dc.SelectObject(CPen(PS_DASH, 1, RGB(0, 0, 255)));
         const CPoint dashed[4] = {CPoint(12000, 500), CPoint(12040, 500), CPoint(12040, 15000), CPoint(12000, 15000)};
         dc.Polygon(dashed, 4);
         dc.SelectObject(CPen(PS_SOLID, 300, RGB(0, 0, 255)));  // 3 pixels
         const CPoint wide[4] = {CPoint(13000, 500), CPoint(13040, 500), CPoint(13040, 15000), CPoint(13000, 15000)};
         dc.Polygon(wide, 4);
       }},
      {"squeezed polygons whose corners share pixels, in every direction and order",
       [](CDC& dc) {
         vHundredUnitsAPixel(dc);
         dc.SelectObject(CBrush(RGB(0, 160, 0)));
         for (int i = 0; i < 30; ++i) {
           dc.SelectObject(CPen(PS_SOLID, 1, RGB(i * 8, 0, 255 - i * 8)));
           const int x = 250 + i * 500, y = 300 + (i * 977) % 12000;
           const int dx = 1000 + (i * 613) % 3000, dy = (i % 5 - 2) * 900;
           // Two corners on each end's pixel, listed from either end.
           const CPoint thin[4] = {CPoint(x, y), CPoint(x + 20, y + 10), CPoint(x + dx + 20, y + dy + 10),
                                   CPoint(x + dx, y + dy)};
           const CPoint back[4] = {CPoint(x + dx, y + dy + 4000), CPoint(x + dx + 30, y + dy + 4000),
                                   CPoint(x + 30, y + 4000), CPoint(x, y + 4000)};
           dc.Polygon(i % 2 ? thin : back, 4);
           // A run of corners on one pixel, and a corner repeated exactly.
           const CPoint run[5] = {CPoint(x, 14000), CPoint(x + 10, 14005), CPoint(x + 5, 14010),
                                  CPoint(x + 2000, 14000 - dy), CPoint(x + 2000, 14000 - dy)};
           dc.Polygon(run, 5);
           // Along a slope, the middle corner on an end's pixel.
           const CPoint slope[3] = {CPoint(x, 9000), CPoint(x + 1500, 9000 + dy), CPoint(x + 20, 9010)};
           dc.Polygon(slope, 3);
         }
       }},
      // A picture leaves out calls that touch no pixel of its clip; those
      // that reach into it by their pen or their glyphs are painted.
      {"calls beyond each edge, some reaching in by a wide pen",
       [](CDC& dc) {
         for (const int nWidth : {1, 9, 25}) {
           dc.SelectObject(CBrush(RGB(0, 150, nWidth * 9)));
           // Every call lies outside: only the wide pens reach in.
           for (const int d : {-13, -5, -2}) {
             dc.SelectObject(CPen(PS_SOLID, nWidth, RGB(nWidth * 9, (d + 14) * 15, 120)));
             const int o = kLinesSize - 1 - d;
             dc.MoveTo(d, 10 + nWidth);  // left and right, up and down
             dc.LineTo(d, 150);
             dc.MoveTo(o, 20);
             dc.LineTo(o, 140 - nWidth);
             dc.MoveTo(15, d);
             dc.LineTo(145, d);
             dc.MoveTo(25, o);
             dc.LineTo(135, o);
             const CPoint tri[3] = {CPoint(d - 30, 40), CPoint(d, 50), CPoint(d - 20, 70)};
             dc.Polygon(tri, 3);
             const CPoint line[3] = {CPoint(o + 3, 60), CPoint(o + 40, 80), CPoint(o, 100)};
             dc.Polyline(line, 3);
             dc.Ellipse(90, d - 30, 120, d);
             dc.Rectangle(40, o + 1, 70, o + 30);
             dc.Arc(CRect(o + 1, 100, o + 40, 140), CPoint(o + 40, 120), CPoint(o, 120));
           }
         }
         // Far outside: left out whole.
         for (int i = 0; i < 200; ++i) {
           dc.MoveTo(-5000 - i, 30);
           dc.LineTo(-4000, 90 + i);
         }
       }},
      {"texts whose point lies outside, their glyphs inside or not",
       [](CDC& dc) {
         CFont font = SelectFont(dc, 18, TRANSPARENT);
         dc.TextOut(-40, 20, "WWWWWW");  // reaches in from the left
         dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
         dc.TextOut(kLinesSize + 50, kLinesSize + 10, "MMMMMMMM");
         dc.SetTextAlign(TA_LEFT | TA_TOP);
         font.m_nEscapement = 900;  // upwards, from below the picture
         dc.SelectObject(font);
         dc.TextOut(70, kLinesSize + 30, "T12 upwards");
         dc.TextOut(-3000, -3000, "far away");
       }},
      {"calls outside a clip inside the picture, and across it",
       [](CDC& dc) {
         dc.IntersectClipRect(40, 40, 120, 120);
         dc.SelectObject(CPen(PS_SOLID, 7, RGB(0, 0, 0)));
         dc.SelectObject(CBrush(RGB(200, 0, 0)));
         for (int i = 0; i < 12; ++i) {
           const int x = 5 + i * 13;
           dc.MoveTo(x, 5);
           dc.LineTo(x + 4, 36);
           dc.MoveTo(x, 30);
           dc.LineTo(x + 30, 130);
           const CPoint quad[4] = {CPoint(x, 123), CPoint(x + 9, 123), CPoint(x + 9, 150), CPoint(x, 150)};
           dc.Polygon(quad, 4);
         }
       }},
  };
  for (const CLinesCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    const QImage gathered = LinesOnPicture(c.draw);
    const QImage single = LinesOneByOne(c.draw);
    int nDrawn = 0;
    for (int y = 0; y < kLinesSize; ++y)
      for (int x = 0; x < kLinesSize; ++x) nDrawn += (single.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(nDrawn, 0) << "the case draws nothing to compare";
    EXPECT_EQ(gathered, single);
  }
}

// What reaches the painter directly through the context comes after the
// lines drawn before it.
TEST(CQPainterDCLines, ThePainterHandedOutHoldsTheLinesDrawnBefore) {
  TestQtApp();
  QImage image(kLinesSize, kLinesSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CQPainterDC dc(painter);
  vLinesFan(dc, 20, 10, RGB(255, 0, 0));
  dc.GetPainter().fillRect(QRect(0, 0, kLinesSize, kLinesSize), Qt::white);
  EXPECT_EQ(image.pixel(20, 5) & 0xFFFFFF, 0xFFFFFFu) << "a line was drawn after the painter was handed out";
}

}  // namespace
