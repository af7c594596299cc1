"""A second, independent DXF writer and reader for the bridge's tests (Debian's python3-ezdxf).

    ezdxf_drawing.py write OUT.dxf   a part drawing with every entity kind the bridge converts
                                     and some it cannot carry
    ezdxf_drawing.py dump IN.dxf     one line per model space entity, world coordinates
"""
import math
import sys

import ezdxf
from ezdxf.math import OCS


def write(path):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    doc.layers.add("Outer wall")
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (120, 0, 0), dxfattribs={"layer": "Outer wall"})
    msp.add_point((10, 20, 3))
    msp.add_circle((30, 40, 0), 4.25)
    msp.add_arc((60, 40, 0), 10, 30, 150)
    msp.add_arc((5, 5, 2), 3, 0, 90, dxfattribs={"extrusion": (0, 1, 1)})
    msp.add_ellipse((80, 20, 0), major_axis=(0, 6, 0), ratio=0.5, start_param=0.25, end_param=3.0)
    msp.add_ellipse((90, 60, 0), major_axis=(5, 5, 0), ratio=0.4)
    msp.add_lwpolyline([(0, 80, 0, 0, 0), (20, 80, 0, 0, 1), (20, 90, 0, 0, 0), (0, 90, 0, 0, 0)],
                       format="xyseb", close=True)
    msp.add_polyline3d([(0, 0, 0), (10, 10, 5), (20, 0, 10)])
    msp.add_spline(fit_points=[(100, 0, 0), (105, 5, 0), (110, 2, 0), (115, 8, 0)])
    bezier = msp.add_spline()
    bezier.dxf.degree = 3
    bezier.control_points = [(0, 100, 0), (10, 130, 0), (40, 130, 0), (50, 100, 0)]
    bezier.knots = [0, 0, 0, 0, 1, 1, 1, 1]
    block = doc.blocks.new("Bolt hole", base_point=(1, 1))
    block.add_circle((1, 1), 4.25)
    msp.add_blockref("Bolt hole", (30, 60), dxfattribs={"rotation": 45, "xscale": 2, "yscale": 2})
    grid = msp.add_blockref("Bolt hole", (100, 100))
    grid.grid(size=(2, 2), spacing=(10, 20))
    msp.add_text("MP-120", dxfattribs={"height": 5})
    msp.add_text("ALMG4.5MN", dxfattribs={"height": 3})
    msp.add_mtext("Deburr all edges")
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
    msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(120, 0)).render()
    doc.saveas(path)


def f(v):
    return "%.4f" % (0.0 if abs(v) < 5e-5 else v)


def p(v):
    return "(" + ",".join(f(c) for c in v) + ")"


def dump(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace():
        t = e.dxftype()
        d = e.dxf
        words = [t, d.layer]
        if t == "LINE":
            words += [p(d.start), p(d.end)]
        elif t == "POINT":
            words += [p(d.location)]
        elif t in ("CIRCLE", "ARC"):
            ocs = OCS(d.extrusion)
            words += [p(ocs.to_wcs(d.center)), f(d.radius)]
            if t == "ARC":
                for a in (d.start_angle, d.end_angle):
                    r = math.radians(a)
                    words.append(p(ocs.to_wcs(d.center + (d.radius * math.cos(r), d.radius * math.sin(r), 0))))
        elif t == "ELLIPSE":
            words += [p(d.center), p(e.start_point), p(e.end_point), f(d.ratio), f(d.major_axis.magnitude)]
        elif t == "LWPOLYLINE":
            ocs = OCS(d.extrusion)
            words += ["closed" if e.closed else "open"]
            words += [p(ocs.to_wcs((x, y, d.elevation))) + "b" + f(b) for x, y, _, _, b in e.get_points()]
        elif t == "POLYLINE":
            words += ["closed" if e.is_closed else "open"] + [p(v.dxf.location) for v in e.vertices]
        elif t == "SPLINE":
            fit = list(e.fit_points)
            if len(fit) <= 6:
                words += ["fit"] + [p(v) for v in fit]
            else:
                words += ["fit", str(len(fit)), p(fit[0]), "..", p(fit[-1])]
            if e.dxf.hasattr("start_tangent"):
                words += ["t1", p(d.start_tangent.normalize())]
            if e.dxf.hasattr("end_tangent"):
                words += ["t2", p(d.end_tangent.normalize())]
        elif t == "INSERT":
            ocs = OCS(d.extrusion)
            words += [d.name, p(ocs.to_wcs(d.insert)), f(d.rotation), f(d.xscale), f(d.yscale), f(d.zscale)]
            block = doc.blocks.get(d.name)
            places = [b.dxftype() + p(b.dxf.center if b.dxf.hasattr("center") else b.dxf.location)
                      for b in block if b.dxf.hasattr("center") or b.dxf.hasattr("location")]
            words += ["[" + " ".join(places) + "]"]
        print(" ".join(words))


if __name__ == "__main__":
    {"write": write, "dump": dump}[sys.argv[1]](sys.argv[2])
