"""Lists the POINT, LINE, ARC and CIRCLE entities of a DXF file as an independent
reader (ezdxf) sees them: one line each, numbers to six decimals."""
import sys

import ezdxf


def n(v):
    text = "%.6f" % v
    return "0.000000" if text == "-0.000000" else text


def main():
    doc = ezdxf.readfile(sys.argv[1])
    for e in doc.modelspace():
        kind = e.dxftype()
        layer = e.dxf.layer
        if kind == "POINT":
            p = e.dxf.location
            print("POINT", layer, n(p.x), n(p.y))
        elif kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("LINE", layer, n(s.x), n(s.y), n(t.x), n(t.y))
        elif kind == "ARC":
            c = e.dxf.center
            print("ARC", layer, n(c.x), n(c.y), n(e.dxf.radius), n(e.dxf.start_angle), n(e.dxf.end_angle))
        elif kind == "CIRCLE":
            c = e.dxf.center
            print("CIRCLE", layer, n(c.x), n(c.y), n(e.dxf.radius))
        else:
            print(kind, layer)


main()
