#!/usr/bin/python3
"""Compares two DXF files as a DXF reader sees them (ezdxf).

    dxf_compare.py OLD.dxf NEW.dxf [--tolerance 1e-3]

Both files are read with ezdxf and audited; then the layer and line-type
tables, the drawing extents and the entities of model space are compared one
by one in file order: type, layer, line type, colour, text values and flags
exactly, coordinates, radii, heights and angles within the tolerance. Prints
every difference and a summary; exits 0 when the files read the same, 1 when
they differ, 2 when one cannot be read.

Needs ezdxf (the system interpreter /usr/bin/python3 has it).
"""
import argparse
import math
import sys

import ezdxf


def points_of(e):
    """The entity's numbers (coordinates, sizes, angles) and its exact facts."""
    t = e.dxftype()
    d = e.dxf
    facts = [t, d.layer, d.get("linetype", "BYLAYER"), d.get("color", 256)]
    nums = []
    if t == "LINE":
        nums += list(d.start) + list(d.end)
    elif t == "POLYLINE":
        facts += [e.is_closed, d.get("flags", 0), len(e.vertices)]
        for v in e.vertices:
            facts.append(v.dxf.layer)
            nums += list(v.dxf.location)
    elif t == "CIRCLE":
        nums += list(d.center) + [d.radius]
    elif t == "ARC":
        nums += list(d.center) + [d.radius, d.start_angle, d.end_angle]
    elif t == "TEXT":
        facts += [d.text, d.get("style", "STANDARD"), d.get("halign", 0), d.get("valign", 0)]
        nums += list(d.insert) + [d.height, d.get("rotation", 0.0)]
        if d.hasattr("align_point"):
            nums += list(d.align_point)
    else:
        facts.append("(not compared)")
    return facts, nums


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    return doc, len(auditor.errors)


def compare(old_path, new_path, tolerance):
    diffs = []
    old, old_errors = read(old_path)
    new, new_errors = read(new_path)
    if old_errors or new_errors:
        diffs.append("audit errors: %d old, %d new" % (old_errors, new_errors))
    if old.dxfversion != new.dxfversion:
        diffs.append("version %s / %s" % (old.dxfversion, new.dxfversion))

    def near(a, b):
        return all(math.isclose(x, y, rel_tol=0.0, abs_tol=tolerance) for x, y in zip(a, b)) and len(a) == len(b)

    old_layers = [(l.dxf.name, l.dxf.color, l.dxf.linetype) for l in old.layers]
    new_layers = [(l.dxf.name, l.dxf.color, l.dxf.linetype) for l in new.layers]
    if old_layers != new_layers:
        diffs.append("layers %s / %s" % (old_layers, new_layers))

    def ltypes(doc):
        out = []
        for lt in doc.linetypes:
            tags = lt.pattern_tags.tags if lt.pattern_tags else []
            out.append((lt.dxf.name, [(t.code, t.value) for t in tags]))
        return out

    for (on, ot), (nn, nt) in zip(ltypes(old), ltypes(new)):
        if on != nn or len(ot) != len(nt) or any(
                a[0] != b[0] or (isinstance(a[1], float) and not near([a[1]], [b[1]]))
                or (not isinstance(a[1], float) and a[1] != b[1]) for a, b in zip(ot, nt)):
            diffs.append("line type %s %s / %s %s" % (on, ot, nn, nt))
    if len(ltypes(old)) != len(ltypes(new)):
        diffs.append("line type count %d / %d" % (len(ltypes(old)), len(ltypes(new))))
    for key in ("$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX", "$INSBASE"):
        a, b = old.header.get(key), new.header.get(key)
        if (a is None) != (b is None) or (a is not None and not near(list(a), list(b))):
            diffs.append("header %s %s / %s" % (key, a, b))

    old_entities = list(old.modelspace())
    new_entities = list(new.modelspace())
    if len(old_entities) != len(new_entities):
        diffs.append("entity count %d / %d" % (len(old_entities), len(new_entities)))
    largest = 0.0
    for i, (a, b) in enumerate(zip(old_entities, new_entities)):
        fa, na = points_of(a)
        fb, nb = points_of(b)
        if fa != fb:
            diffs.append("entity %d: %s / %s" % (i, fa, fb))
        elif not near(na, nb):
            diffs.append("entity %d %s: numbers %s / %s" % (i, fa[0], na, nb))
        else:
            largest = max([largest] + [abs(x - y) for x, y in zip(na, nb)])
    return diffs, len(old_entities), len(new_entities), largest


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--tolerance", type=float, default=1e-3)
    args = parser.parse_args()
    try:
        diffs, n_old, n_new, largest = compare(args.old, args.new, args.tolerance)
    except (IOError, ezdxf.DXFError) as error:
        print("cannot read: %s" % error)
        return 2
    for d in diffs:
        print(d)
    print("%s: %d / %d entities, %d differences, largest coordinate change %.3g" %
          ("same" if not diffs else "DIFFERENT", n_old, n_new, len(diffs), largest))
    return 0 if not diffs else 1


if __name__ == "__main__":
    sys.exit(main())
