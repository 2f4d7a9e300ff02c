"""Writes the drawings of the DXF conversion tests that ezdxf makes, and for
every drawing here (also the hand-written ones) its .path file: each entity as
ezdxf places it in world coordinates, flattened to points no farther than
0.0001 from the curve, one entity a line ("LINE x,y x,y ...").  The tests
judge the cut of a converted drawing against these, so the geometry of
bulges and of mirrored entities comes from ezdxf, not from the reader under
test.  Run it with python3-ezdxf installed; commit what it writes.
    /usr/bin/python3 tests/wizards/dxf/drawings.py"""
import glob
import os

import ezdxf
from ezdxf import path, recover

HERE = os.path.dirname(os.path.abspath(__file__))
DOWN = {"extrusion": (0, 0, -1)}


def save(doc, name):
    doc.saveas(os.path.join(HERE, name + ".dxf"))


def bulges():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # A slot: two half circles, the second on the closing segment (the last
    # vertex's bulge), both counter-clockwise.
    msp.add_lwpolyline([(0, 0, 0, 0, 0), (4, 0, 0, 0, 1), (4, 2, 0, 0, 0), (0, 2, 0, 0, 1)], close=True)
    # Closed by flag 129 (closed and linetype generation); a quarter circle
    # bent clockwise into the square.
    square = msp.add_lwpolyline([(10, 0, 0, 0, -0.41421356237), (12, 0), (12, 2), (10, 2)])
    square.dxf.flags = 129
    # A 2-D POLYLINE: half a circle each way.
    msp.add_polyline2d([(20, 0, 0, 0, 1), (22, 0, 0, 0, -1), (24, 0, 0, 0, 0)], format="xyseb")
    save(doc, "bulges")


def mirrored():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # Each in a plane that faces down, as CAD programs write mirrored parts.
    msp.add_arc((2, 1), 1, 0, 90, dxfattribs=DOWN)
    msp.add_circle((5, 1), 0.5, dxfattribs=DOWN)
    msp.add_lwpolyline([(1, 3, 0, 0, 0.5), (3, 3, 0, 0, 0), (3, 4, 0, 0, 0)], dxfattribs=DOWN)
    msp.add_polyline2d([(6, 3, 0, 0, -1), (8, 3, 0, 0, 0)], format="xyseb", dxfattribs=DOWN)
    # A LINE's points are world points whatever its extrusion.
    msp.add_line((-1, 0), (-4, 0), dxfattribs=DOWN)
    save(doc, "mirrored")


def arc_reach():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # An arch: its top lies a whole radius above both ends of the arc.
    msp.add_line((0, 0), (2, 0))
    msp.add_line((2, 0), (2, 1))
    msp.add_arc((1, 1), 1, 0, 180)
    msp.add_line((0, 1), (0, 0))
    save(doc, "arc_reach")


def points_after_cuts():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0))
    msp.add_point((7, 7))
    msp.add_circle((3, 3), 1)
    msp.add_point((9, 1))
    msp.add_line((9, 1), (9, 2))
    save(doc, "points_after_cuts")


def tool_changes():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "0"})
    # Each goes on where the one before ended, on a layer of another tool.
    msp.add_lwpolyline([(1, 0), (1, 1), (0, 1)], dxfattribs={"layer": "1"})
    msp.add_line((0, 1), (0, 0), dxfattribs={"layer": "2"})
    msp.add_arc((1, 0), 1, 180, 270, dxfattribs={"layer": "3"})
    save(doc, "tool_changes")


def exponent():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # Reached from (0, 0), its start lies 0.00005 beside the centre in X.
    msp.add_circle((0.00025, 5), 1)
    save(doc, "exponent")


def arc_from_origin():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # The first entity starts where the conversion believes the tool is.
    msp.add_arc((1, 0), 1, 180, 0)
    save(doc, "arc_from_origin")


def point_first():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_point((1, 1))
    msp.add_line((1, 1), (3, 1))
    save(doc, "point_first")


def torch_mix():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # Points after a circle and after an arc, between curves only.
    msp.add_circle((2, 2), 1)
    msp.add_circle((6, 2), 0.5)
    msp.add_point((9, 2))
    msp.add_arc((9, 4), 1, 0, 180)
    msp.add_point((12, 4))
    msp.add_point((13, 5))
    msp.add_circle((13, 5), 0.75)
    msp.add_arc((4, 6), 1, 90, 270)
    save(doc, "torch_mix")


def near_starts():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # Each curve starts within the chaining tolerance of where the line
    # before it ends, not on it: an arc 0.0004 off in X, a circle whose
    # start is 0.0003 off, and a polyline whose first vertex (with a bulge)
    # is 0.0008 off.
    msp.add_line((20, 0), (25, 0))
    msp.add_arc((25.0004, 1), 1, 270, 0)
    msp.add_line((0, 2), (9.0003, 2))
    msp.add_circle((10, 2), 1)
    msp.add_line((30, 0), (31, 0))
    msp.add_lwpolyline([(31.0008, 0, 0, 0, 1), (33, 0)])
    save(doc, "near_starts")


def sliver_arc():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # An arc of 0.00002 degrees: its end is written where its start is.
    msp.add_line((0, 0), (5, 0))
    msp.add_arc((15, 0), 10, 0, 0.00002)
    # All but 0.00001 degrees of a whole turn: its end is written where its
    # start is too, and it is cut as the circle it nearly is.
    msp.add_arc((40, 0), 1, 10, 9.99999)
    save(doc, "sliver_arc")


def sliver_on_axis():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # Arcs of 0.00001 degrees that start on an axis: their end lies a hair
    # on the other side of it, and is written where their start is.
    msp.add_line((-1, 0), (-2, 0))
    msp.add_arc((-1, 0), 1, 180, 180.00001)
    msp.add_line((-3, 1), (-3, 2))
    msp.add_line((2, 7), (0, 7))
    msp.add_arc((0, 5), 2, 90, 90.00001)
    save(doc, "sliver_on_axis")


def hundreds():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # Millimetres: coordinates in the hundreds and thousands, where a single
    # holds fewer decimals than the words carry. Each curve starts exactly
    # where the entity before it ends.
    msp.add_line((400.5, 500.12345), (500.12345, 500.12345))
    msp.add_arc((500.12345, 502.12345), 2, 270, 0)
    msp.add_lwpolyline([(502.12345, 502.12345, 0, 0, 1), (502.12345, 506.12345)])
    msp.add_line((502.12345, 506.12345), (600.12345, 506.12345))
    msp.add_circle((602.12345, 506.12345), 2)
    msp.add_line((1190.12345, 800.12345), (1200.12345, 800.12345))
    msp.add_circle((1202.12345, 800.12345), 2)
    msp.add_arc((1202.12345, 800.12345), 2, 180, 180.00001)
    save(doc, "hundreds")


def listing(name):
    # The hand-written drawings leave out what AutoCAD adds: recover reads
    # most of them; one it refuses gets no listing (and no run of its cut).
    try:
        doc, _ = recover.readfile(name)
    except ezdxf.DXFStructureError as error:
        print("no listing for %s: %s" % (os.path.basename(name), error))
        return
    lines = []
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "POINT":
            points = [e.dxf.location]
        elif kind in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE"):
            points = list(path.make_path(e).flattening(0.0001))
        else:
            continue
        lines.append(kind + " " + " ".join("%.6f,%.6f" % (p.x, p.y) for p in points))
    with open(name[:-4] + ".path", "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for make in (bulges, mirrored, arc_reach, points_after_cuts, tool_changes, exponent, arc_from_origin, point_first,
                 torch_mix, near_starts, sliver_arc, sliver_on_axis, hundreds):
        make()
    for name in sorted(glob.glob(os.path.join(HERE, "*.dxf"))):
        if os.path.basename(name) != "unconverted.dxf":
            listing(name)


main()
