"""DXF files as different CAD programs write them, and ezdxf's view of what the bridge made of them.

    dxf_corpus.py write DIR            the corpus: one small drawing per writer quirk, each named
                                       after what it shows
    dxf_corpus.py audit FILE           "fixes N errors M" from ezdxf's auditor, then one line each
    dxf_corpus.py compare SOURCE OUT   the audit line of OUT, "extents D" (largest difference of
                                       the drawings' extents) and "curves D" (largest distance
                                       between the source's splines and ellipses and the curves of
                                       OUT, both ways)
    dxf_corpus.py contours FILE        "ends N": the pairs of curve ends that lie within 1e-4 of
                                       each other without meeting exactly
"""
import io
import math
import sys

import ezdxf
from ezdxf.math import Vec3, fit_points_to_cad_cv


def header_dxf(entities, version="AC1015", extra_header=""):
    """A hand-written drawing: a header, the entities given as text, no tables (as small programs
    write them)."""
    return ("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + version + "\n" + extra_header +
            "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n")


def spline_text(degree, knots, points, fit_count=True, layer="0"):
    text = "  0\nSPLINE\n100\nAcDbEntity\n  8\n%s\n100\nAcDbSpline\n 70\n8\n 71\n%d\n 72\n%d\n 73\n%d\n" % (layer, degree, len(knots), len(points))
    if fit_count:
        text += " 74\n0\n"
    text += "".join(" 40\n%r\n" % k for k in knots)
    text += "".join(" 10\n%r\n 20\n%r\n 30\n0.0\n" % (x, y) for x, y in points)
    return text


def wave_control_points(n, width, height):
    return [(width * i / (n - 1), height * (1 if i % 2 else -1) * (0.5 + 0.5 * math.sin(i))) for i in range(n)]


def clamped_knots(n, degree):
    inner = n - degree - 1
    return [0.0] * (degree + 1) + [float(i) for i in range(1, inner + 1)] + [float(inner + 1)] * (degree + 1)


def write(folder):
    def save(doc, name):
        doc.saveas(folder + "/" + name)

    # A plain R12 drawing: lines, arcs, circles and a 2-D polyline with a bulge.
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_line((0, 0), (50, 0))
    msp.add_arc((50, 10), 10, -90, 90)
    msp.add_circle((20, 30), 5)
    msp.add_polyline2d([(0, 40), (30, 40), (30, 60)], dxfattribs={"layer": "OUTLINE"})
    save(doc, "r12_plain.dxf")

    # A spline that gives both control points and fit points, which do not describe the same
    # curve: the control points are the curve.
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    cps = wave_control_points(12, 300.0, 40.0)
    s = msp.add_open_spline(cps, degree=3)
    s.fit_points = [cps[0], (150, 0, 0), cps[-1]]
    save(doc, "r2000_control_and_fit_points.dxf")

    # A closed rational spline in millimetres (R2004).
    doc = ezdxf.new("R2004")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    ring = [(40 * math.cos(a), 25 * math.sin(a)) for a in [i * 2 * math.pi / 7 for i in range(7)]]
    weights = [1.0, 0.6, 1.4, 0.8, 1.2, 0.7, 1.1]
    closed = msp.add_spline(dxfattribs={"flags": 1 | 2 | 4})
    closed.dxf.degree = 3
    closed.control_points = ring + ring[:3]
    closed.weights = weights + weights[:3]
    closed.knots = [float(i) for i in range(len(ring) + 3 + 4)]
    save(doc, "r2004_closed_rational_mm.dxf")

    # Control-point splines without a fit-point count, as a PostScript converter writes them.
    pts = wave_control_points(8, 80.0, 12.0)
    text = spline_text(3, clamped_knots(8, 3), pts, fit_count=False)
    text += spline_text(2, clamped_knots(5, 2), [(0, 30), (10, 45), (20, 30), (30, 45), (40, 30)], fit_count=False)
    with open(folder + "/ac1015_splines_without_fit_count.dxf", "w", newline="\n") as f:
        f.write(header_dxf(text))

    # R2007 (UTF-8) with a byte order mark and CR LF line ends.
    doc = ezdxf.new("R2007")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10))
    msp.add_ellipse((20, 20), major_axis=(8, 0, 0), ratio=0.5)
    save(doc, "r2007_bom.dxf")
    with open(folder + "/r2007_bom.dxf", "rb") as f:
        data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    with open(folder + "/r2007_bom.dxf", "wb") as f:
        f.write(b"\xef\xbb\xbf" + data)

    # R2010 with CR-only line ends.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (20, 0, 0, 0, 0), (20, 10, 0, 0, 0)], format="xyseb", close=True)
    save(doc, "r2010_cr_line_ends.dxf")
    with open(folder + "/r2010_cr_line_ends.dxf", "rb") as f:
        data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r")
    with open(folder + "/r2010_cr_line_ends.dxf", "wb") as f:
        f.write(data)

    # R2013 with bytes after the EOF marker (a laser distance meter pads its files).
    doc = ezdxf.new("R2013")
    doc.modelspace().add_circle((5, 5), 2.5)
    save(doc, "r2013_after_eof.dxf")
    with open(folder + "/r2013_after_eof.dxf", "ab") as f:
        f.write(b"\x00" * 0 + b"padding after the end\n" * 3)

    # R2018 with a text of 3000 characters in OBJECTS, which nothing carries.
    doc = ezdxf.new("R2018")
    doc.modelspace().add_line((0, 0), (1, 2))
    xrecord = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
    xrecord.reset([(1, "x" * 3000)])
    save(doc, "r2018_long_line_in_objects.dxf")

    # A fit-point spline with the same point five times in a row, as a drawing program keeps it.
    doc = ezdxf.new("R2000")
    fit = [(0, 0), (10, 5)] + [(20, 0)] * 5 + [(30, 5), (40, 0)]
    doc.modelspace().add_spline(fit_points=fit)
    save(doc, "r2000_repeated_fit_points.dxf")

    # Layers with names outside ASCII, which R2000 keeps as \U+XXXX escapes.
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i, name in enumerate(["ΛΑΜΒΔΑ ΑΝΩ ΚΑΤΩ", "ΛΑΜΒΔΑ ΑΝΩ ΚΑΤΩ ΜΕΣΑ", "Öffnung"]):
        doc.layers.add(name)
        msp.add_line((0, i), (10, i), dxfattribs={"layer": name})
    save(doc, "r2000_unicode_layers.dxf")

    # Contours of lines and arcs that meet exactly: a slot and a rounded plate (R2000).
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for dx in (0.0, 100.0):
        msp.add_line((dx + 0, 0), (dx + 40, 0))
        msp.add_arc((dx + 40, 10), 10, -90, 0)
        msp.add_line((dx + 50, 10), (dx + 50, 30))
        msp.add_arc((dx + 40, 30), 10, 0, 90)
        msp.add_line((dx + 40, 40), (dx + 0, 40))
        msp.add_line((dx + 0, 0), (dx + 0, 40))  # drawn the other way round
    msp.add_line((10.3, 60.1), (30.7, 60.1))
    msp.add_arc((30.7, 65.1), 5, -90, 90)
    msp.add_line((30.7, 70.1), (10.3, 70.1))
    msp.add_arc((10.3, 65.1), 5, 90, 270)
    msp.add_line((200, 0), (220, 0))  # alone, open
    save(doc, "r2000_contours.dxf")


def load(path):
    """The drawing as ezdxf reads it; a byte order mark, which its reader of this version does
    not expect, left out."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        return ezdxf.readfile(path)
    return ezdxf.read(io.StringIO(data[3:].decode("utf-8"), newline=None))


def audit(path, doc=None):
    doc = doc or load(path)
    auditor = doc.audit()
    print("fixes %d errors %d" % (len(auditor.fixes), len(auditor.errors)))
    for e in list(auditor.fixes) + list(auditor.errors):
        print(e.message)


def curve_points(entity, distance):
    t = entity.dxftype()
    if t == "SPLINE":
        try:
            curve = entity.construction_tool()
        except ZeroDivisionError:
            # ezdxf cannot lay its curve through a point given twice in a row: the curve
            # through the points with the repeats left out.
            fit = [Vec3(p) for p in entity.fit_points]
            fit = [p for i, p in enumerate(fit) if i == 0 or not p.isclose(fit[i - 1])]
            curve = fit_points_to_cad_cv(fit)
        return list(curve.flattening(distance, segments=8))
    if t == "ELLIPSE":
        return list(entity.flattening(distance, segments=16))
    if t == "LINE":
        return [entity.dxf.start, entity.dxf.end]
    if t == "POINT":
        return [entity.dxf.location]
    if t in ("ARC", "CIRCLE"):
        return list(entity.flattening(distance))
    if t == "LWPOLYLINE":
        from ezdxf.path import make_path
        return list(make_path(entity).flattening(distance))
    if t == "POLYLINE":
        from ezdxf.path import make_path
        return list(make_path(entity).flattening(distance))
    return []


class Segments:
    """The segments of polylines in a grid of cells, for the distance of a point to the nearest."""

    def __init__(self, polylines, cell):
        self.cell = cell
        self.grid = {}
        for pts in polylines:
            for a, b in zip(pts, pts[1:]):
                seg = (tuple(Vec3(a)), tuple(Vec3(b)))
                for key in self._cells(seg):
                    self.grid.setdefault(key, []).append(seg)
        keys = list(self.grid) or [(0, 0)]
        self.low = (min(k[0] for k in keys), min(k[1] for k in keys))
        self.high = (max(k[0] for k in keys), max(k[1] for k in keys))

    def _cells(self, seg):
        a, b = seg
        c = self.cell
        for i in range(math.floor(min(a[0], b[0]) / c), math.floor(max(a[0], b[0]) / c) + 1):
            for j in range(math.floor(min(a[1], b[1]) / c), math.floor(max(a[1], b[1]) / c) + 1):
                yield (i, j)

    @staticmethod
    def _distance(p, seg):
        (ax, ay, az), (bx, by, bz) = seg
        ux, uy, uz = bx - ax, by - ay, bz - az
        wx, wy, wz = p[0] - ax, p[1] - ay, p[2] - az
        l2 = ux * ux + uy * uy + uz * uz
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, (wx * ux + wy * uy + wz * uz) / l2))
        dx, dy, dz = wx - t * ux, wy - t * uy, wz - t * uz
        return math.sqrt(dx * dx + dy * dy + dz * dz)

    def distance(self, p):
        # The cells in rings around the point's, until no nearer segment can lie further out.
        c = self.cell
        p = tuple(p)
        i, j = math.floor(p[0] / c), math.floor(p[1] / c)
        best = float("inf")
        reach = max(i - self.low[0], self.high[0] - i, j - self.low[1], self.high[1] - j, 0)
        for r in range(reach + 1):
            if best <= (r - 1) * c:
                break
            for di in range(-r, r + 1):
                for dj in range(-r, r + 1):
                    if max(abs(di), abs(dj)) != r:
                        continue
                    for seg in self.grid.get((i + di, j + dj), ()):
                        best = min(best, self._distance(p, seg))
        return best


def curves_of(doc, kinds, distance):
    return [curve_points(e, distance) for e in doc.modelspace() if e.dxftype() in kinds]


def compare(source_path, out_path):
    source = load(source_path)
    audit(out_path)
    out = load(out_path)
    flat = 5e-5
    everything = ("SPLINE", "ELLIPSE", "LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "POINT")

    def extents(doc):
        pts = [Vec3(p) for c in curves_of(doc, everything, flat) for p in c]
        return [min(p[i] for p in pts) for i in range(3)] + [max(p[i] for p in pts) for i in range(3)]

    a, b = extents(source), extents(out)
    print("extents %.9f" % max(abs(x - y) for x, y in zip(a, b)))
    curves = curves_of(source, ("SPLINE", "ELLIPSE"), flat)
    if not curves:
        return
    cell = max(b[3] - b[0], b[4] - b[1], 1e-3) / 200
    out_curves = curves_of(out, everything, flat)
    source_segments = Segments(curves_of(source, everything, flat), cell)
    out_segments = Segments(out_curves, cell)
    worst = 0.0
    for pts in curves:
        for p in pts:
            worst = max(worst, out_segments.distance(Vec3(p)))
    for pts in curves_of(out, ("SPLINE", "ELLIPSE", "POLYLINE"), flat):
        for p in pts:
            worst = max(worst, source_segments.distance(Vec3(p)))
    print("curves %.9f" % worst)


def contours(path):
    doc = load(path)
    ends = []
    for e in doc.modelspace():
        pts = curve_points(e, 1e-3)
        if len(pts) >= 2 and not (e.dxftype() in ("LWPOLYLINE", "POLYLINE") and e.closed):
            ends += [Vec3(pts[0]), Vec3(pts[-1])]
    apart = 0
    for i in range(len(ends)):
        for j in range(i + 1, len(ends)):
            d = (ends[i] - ends[j]).magnitude
            if 0 < d < 1e-4:
                apart += 1
    print("ends %d" % apart)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "write":
        write(sys.argv[2])
    elif command == "audit":
        audit(sys.argv[2])
    elif command == "compare":
        compare(sys.argv[2], sys.argv[3])
    elif command == "contours":
        contours(sys.argv[2])
