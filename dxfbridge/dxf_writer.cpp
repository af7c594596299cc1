/*
 * Turns a DxfDrawing into an R12 or 2000 file, using dxflib for sections, tables and blocks and
 * writing the entities group by group itself. write_dxf_file sets the order: header, tables,
 * blocks, entities, objects for 2000 only, and EOF. dxflib's functions and EntityWriter share one
 * BufferedWriter, which watches the groups passing through it to add owners to the objects. Where
 * R12 lacks a curve type, points along the curve become a 3-D polyline. Success is judged from the
 * end of the closed file.
 */
#include "dxfbridge/dxf_writer.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "dxfbridge/nurbs.h"

namespace dxfbridge {
namespace {

constexpr int color_by_layer = 256;
constexpr int color_white = 7;
constexpr int width_by_layer = -1;
constexpr int width_default = -3;
// Polyline and vertex flags.
constexpr int polyline_closed = 1;
constexpr int polyline_3d = 8;
constexpr int vertex_3d = 32;
// Spline flags.
constexpr int spline_closed = 1;
constexpr int spline_rational = 4;
// Points of a polyline along one spline at most.
constexpr size_t max_traced_points = 100000;

// dxflib's writer flushes the file after every real number, a system call each; a polyline
// along a curve has thousands. The same text, flushed only when the stream's buffer is full.
// dxflib writes the objects of a 2000 file without their owners; each object is given the
// dictionary that lists it (group 350) as its owner (group 330), the root dictionary none.
class BufferedWriter : public DL_WriterA {
public:
  using DL_WriterA::DL_WriterA;
  void dxfReal(int gc, double value) const override {
    char text[512]; // %.16f of the largest double needs 326 characters
    std::snprintf(text, sizeof text, "%.16f", value);
    // Trailing zeros go, one decimal stays: 1.5000 -> 1.5, 2.0000 -> 2.0.
    char* dot = std::strchr(text, '.');
    if (dot != nullptr) {
      char* end = text + std::strlen(text);
      while (end > dot + 2 && end[-1] == '0') --end;
      *end = '\0';
    }
    dxfString(gc, text);
  }
  void dxfHex(int gc, int value) const override {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    dxfString(gc, text);
  }
  // Reals, hex values and both kinds of string end in the overload below, so it sees a handle
  // whichever of these calls writes it.
  void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }
  void dxfString(int gc, const std::string& value) const override {
    DL_WriterA::dxfString(gc, value);
    // Group 0 SECTION only announces a section; the group 2 right after it tells whether the
    // objects begin. Outside OBJECTS nothing is added.
    if (gc == 0) {
      if (value == "ENDSEC") in_objects_ = false;
      section_next_ = value == "SECTION";
      return;
    }
    if (gc == 2 && section_next_) in_objects_ = value == "OBJECTS";
    section_next_ = false;
    if (!in_objects_) return;
    // Owners are known only from lists already written, so a dictionary has to come before the
    // objects it lists. Group 5 = C, listed nowhere yet, adds 330 = 0; its group 350 = D stores D
    // -> C; the later group 5 = D then adds 330 = C.
    if (gc == 5) {
      current_ = value;
      const auto owner = owners_.find(value);
      DL_WriterA::dxfString(330, owner == owners_.end() ? "0" : owner->second);
    } else if (gc == 350) {
      owners_[value] = current_;
    }
  }

private:
  mutable bool section_next_ = false;
  mutable bool in_objects_ = false;
  mutable std::string current_;
  mutable std::map<std::string, std::string> owners_;
};

class EntityWriter {
public:
  EntityWriter(DL_Dxf& dxf, DL_WriterA& dw, DxfVersion v, SkipCounts& substituted)
      : dxf_(dxf), dw_(dw), v2000_(v == DxfVersion::r2000), substituted_(substituted) {}

  void write(const DxfEntity& e) {
    switch (e.kind) {
    case EntityKind::point: point(e); break;
    case EntityKind::line: line(e); break;
    case EntityKind::arc:
    case EntityKind::circle: circle_or_arc(e); break;
    case EntityKind::ellipse: ellipse(e); break;
    case EntityKind::polyline: polyline(e); break;
    case EntityKind::spline: spline(e); break;
    case EntityKind::insert: insert(e); break;
    }
  }

private:
  // Opens a record with its type, its layer and, for 2000, the subclass markers; the caller writes
  // the type's own groups next. Of the entity only the layer is used. SEQEND passes a null
  // subclass because no groups of its own follow.
  void begin(const char* type, const DxfEntity& e, const char* subclass) {
    dw_.entity(type);
    if (v2000_) dw_.dxfString(100, "AcDbEntity");
    dw_.entityAttributes(DL_Attributes(e.layer, color_by_layer, width_by_layer, "BYLAYER", 1.0));
    if (v2000_ && subclass != nullptr) dw_.dxfString(100, subclass);
  }

  void extrusion(const DxfEntity& e) {
    if (!is_world_extrusion(e.extrusion)) dw_.coord(210, e.extrusion.x, e.extrusion.y, e.extrusion.z);
  }

  void point(const DxfEntity& e) {
    begin("POINT", e, "AcDbPoint");
    dw_.coord(10, e.a.x, e.a.y, e.a.z);
  }

  void line(const DxfEntity& e) {
    begin("LINE", e, "AcDbLine");
    dw_.coord(10, e.a.x, e.a.y, e.a.z);
    dw_.coord(11, e.b.x, e.b.y, e.b.z);
  }

  void circle_or_arc(const DxfEntity& e) {
    const bool arc = e.kind == EntityKind::arc;
    begin(arc ? "ARC" : "CIRCLE", e, "AcDbCircle");
    dw_.coord(10, e.a.x, e.a.y, e.a.z);
    dw_.dxfReal(40, e.radius);
    // Belongs to the circle's groups, so it goes before the AcDbArc marker that opens the angles.
    extrusion(e);
    if (!arc) return;
    if (v2000_) dw_.dxfString(100, "AcDbArc");
    dw_.dxfReal(50, e.angle1);
    dw_.dxfReal(51, e.angle2);
  }

  void ellipse(const DxfEntity& e) {
    if (!v2000_) {
      // The arc runs from angle1 up to angle2, in radians, so a sweep that is not positive gets
      // full turns added: from 5.5 to 0.5 gives -5, then 1.283. Equal angles give a whole ellipse.
      double sweep = e.angle2 - e.angle1;
      while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
      const double r = length(e.b);
      // With a ratio up to 1 the ellipse is a circle of radius r narrowed along one axis, so the
      // segments that suit this circle suit it too.
      const int n = segments_for(r, sweep);
      std::vector<Vec3> points;
      for (int i = 0; i <= n; ++i) points.push_back(ellipse_point(e, e.angle1 + sweep * i / n));
      // Written as open: n segments have n + 1 points, and for a whole ellipse the last falls on
      // the first again.
      polyline_3d_points(e, points, false);
      ++substituted_["ELLIPSE"];
      return;
    }
    begin("ELLIPSE", e, "AcDbEllipse");
    dw_.coord(10, e.a.x, e.a.y, e.a.z);
    dw_.coord(11, e.b.x, e.b.y, e.b.z);
    dw_.coord(210, e.extrusion.x, e.extrusion.y, e.extrusion.z);
    dw_.dxfReal(40, e.ratio);
    dw_.dxfReal(41, e.angle1);
    dw_.dxfReal(42, e.angle2);
  }

  void polyline(const DxfEntity& e) {
    if (e.is_3d) {
      std::vector<Vec3> points;
      for (const PolylineVertex& v : e.vertices) points.push_back(v.p);
      polyline_3d_points(e, points, e.closed);
      return;
    }
    // A 2-D polyline has a single elevation, so the first vertex stands for all; without vertices
    // it is 0.
    const double elevation = e.vertices.empty() ? 0.0 : e.vertices.front().p.z;
    if (v2000_) {
      begin("LWPOLYLINE", e, "AcDbPolyline");
      dw_.dxfInt(90, static_cast<int>(e.vertices.size()));
      dw_.dxfInt(70, e.closed ? polyline_closed : 0);
      if (elevation != 0.0) dw_.dxfReal(38, elevation);
      for (const PolylineVertex& v : e.vertices) {
        dw_.dxfReal(10, v.p.x);
        dw_.dxfReal(20, v.p.y);
        if (v.bulge != 0.0) dw_.dxfReal(42, v.bulge);
      }
      extrusion(e);
      return;
    }
    begin("POLYLINE", e, "AcDb2dPolyline");
    // Announces the VERTEX records, which SEQEND has to end. The point after it carries only the
    // elevation, in its z.
    dw_.dxfInt(66, 1);
    dw_.coord(10, 0.0, 0.0, elevation);
    dw_.dxfInt(70, e.closed ? polyline_closed : 0);
    extrusion(e);
    for (const PolylineVertex& v : e.vertices) {
      begin("VERTEX", e, "AcDbVertex");
      if (v2000_) dw_.dxfString(100, "AcDb2dVertex");
      dw_.coord(10, v.p.x, v.p.y, elevation);
      if (v.bulge != 0.0) dw_.dxfReal(42, v.bulge);
    }
    begin("SEQEND", e, nullptr);
  }

  // Serves both versions for true 3-D polylines, and R12 for traced curves. The points are world
  // coordinates, so no extrusion is written.
  void polyline_3d_points(const DxfEntity& e, const std::vector<Vec3>& points, bool closed) {
    begin("POLYLINE", e, "AcDb3dPolyline");
    dw_.dxfInt(66, 1);
    dw_.coord(10, 0.0, 0.0, 0.0);
    dw_.dxfInt(70, polyline_3d | (closed ? polyline_closed : 0));
    for (const Vec3& p : points) {
      begin("VERTEX", e, "AcDbVertex");
      if (v2000_) dw_.dxfString(100, "AcDb3dPolylineVertex");
      dw_.coord(10, p.x, p.y, p.z);
      dw_.dxfInt(70, vertex_3d);
    }
    begin("SEQEND", e, nullptr);
  }

  void spline(const DxfEntity& given) {
    // Written as CAD programs write a spline: degree, knots and control points, with the fit
    // points it was drawn through. A spline of fit points only gets the curve through them.
    const DxfEntity e = nurbs_valid(given) ? given : spline_through_fit_points(given);
    if (!nurbs_valid(e)) return;
    if (!v2000_) {
      std::vector<Vec3> points;
      for (double u : nurbs_trace_parameters(e, curve_chord_tolerance, max_traced_points)) points.push_back(nurbs_point(e, u));
      // When the trace gives no parameters, straight segments join the fit points instead.
      if (points.empty()) points = e.fit_points;
      polyline_3d_points(e, points, false);
      ++substituted_["SPLINE"];
      return;
    }
    // Weights of 1 throughout need neither the rational flag nor the weight groups, and both are
    // left out together. A closed spline with any other weight gets the flags 1 | 4 = 5.
    const bool rational = std::any_of(e.control_points.begin(), e.control_points.end(),
                                      [](const ControlPoint& c) { return c.weight != 1.0; });
    begin("SPLINE", e, "AcDbSpline");
    dw_.dxfInt(70, (e.closed ? spline_closed : 0) | (rational ? spline_rational : 0));
    dw_.dxfInt(71, e.degree);
    dw_.dxfInt(72, static_cast<int>(e.knots.size()));
    dw_.dxfInt(73, static_cast<int>(e.control_points.size()));
    dw_.dxfInt(74, static_cast<int>(e.fit_points.size()));
    // A tangent of length 0 counts as not given and is left out.
    if (length(e.start_tangent) > 0.0) dw_.coord(12, e.start_tangent.x, e.start_tangent.y, e.start_tangent.z);
    if (length(e.end_tangent) > 0.0) dw_.coord(13, e.end_tangent.x, e.end_tangent.y, e.end_tangent.z);
    for (double k : e.knots) dw_.dxfReal(40, k);
    if (rational)
      for (const ControlPoint& c : e.control_points) dw_.dxfReal(41, c.weight);
    for (const ControlPoint& c : e.control_points) dw_.coord(10, c.p.x, c.p.y, c.p.z);
    for (const Vec3& p : e.fit_points) dw_.coord(11, p.x, p.y, p.z);
  }

  // Values equal to the format's defaults are left out: scale 1, rotation 0, one column or row. A
  // grid of 3 columns and 1 row gets groups 70 and 44 but not 71 and 45.
  void insert(const DxfEntity& e) {
    begin("INSERT", e, "AcDbBlockReference");
    dw_.dxfString(2, e.block);
    dw_.coord(10, e.a.x, e.a.y, e.a.z);
    if (e.scale.x != 1.0) dw_.dxfReal(41, e.scale.x);
    if (e.scale.y != 1.0) dw_.dxfReal(42, e.scale.y);
    if (e.scale.z != 1.0) dw_.dxfReal(43, e.scale.z);
    if (e.rotation != 0.0) dw_.dxfReal(50, e.rotation);
    if (e.columns > 1) dw_.dxfInt(70, e.columns);
    if (e.rows > 1) dw_.dxfInt(71, e.rows);
    if (e.columns > 1) dw_.dxfReal(44, e.column_spacing);
    if (e.rows > 1) dw_.dxfReal(45, e.row_spacing);
    extrusion(e);
  }

  static int segments_for(double radius, double sweep) {
    constexpr int fewest = 8;
    constexpr int most = 1024;
    // Keeps the argument of acos between 0 and 1. Written with a negation so that a radius that is
    // not a number ends here too.
    if (!(radius > curve_chord_tolerance)) return fewest;
    // A chord over the angle s leaves an arc of radius r by r * (1 - cos(s / 2)); setting this to
    // the tolerance gives the step. Radius 10 and a full turn give a step of 0.02828, a quotient
    // of 222.1 and so 223 segments.
    const double step = 2.0 * std::acos(1.0 - curve_chord_tolerance / radius);
    const double n = std::ceil(sweep / step);
    // Clamped while still a double, so a huge quotient cannot overflow the int.
    return static_cast<int>(std::clamp(n, static_cast<double>(fewest), static_cast<double>(most)));
  }

  DL_Dxf& dxf_;
  DL_WriterA& dw_;
  bool v2000_;
  SkipCounts& substituted_;
};

void write_tables(DL_Dxf& dxf, DL_WriterA& dw, DxfVersion version, const DxfDrawing& d,
                  const std::vector<std::string>& layers) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(static_cast<int>(layers.size()));
  for (const std::string& name : layers)
    dxf.writeLayer(dw, DL_LayerData(name, 0), DL_Attributes("", color_white, width_default, "CONTINUOUS", 1.0));
  dw.tableEnd();
  dw.tableStyle(1);
  // dxflib's dimension style refers to the text style by handle only when it is "Standard".
  dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  // R12 has no block record table.
  if (version == DxfVersion::r2000) {
    // Opens the table with dxflib's own records; those of the drawing's blocks have to follow
    // before tableEnd closes it.
    dxf.writeBlockRecord(dw);
    for (const DxfBlock& b : d.blocks) dxf.writeBlockRecord(dw, b.name);
    dw.tableEnd();
  }
  dw.sectionEnd();
}

// The layers of the table: those the drawing names, then any an entity uses besides, "0" first.
std::vector<std::string> table_layers(const DxfDrawing& d) {
  std::vector<std::string> layers{"0"};
  std::set<std::string> seen{"0"};
  auto add = [&](const std::string& name) {
    if (seen.insert(name).second) layers.push_back(name);
  };
  for (const std::string& name : d.layers) add(name);
  for (const DxfEntity& e : d.entities) add(e.layer);
  for (const DxfBlock& b : d.blocks)
    for (const DxfEntity& e : b.entities) add(e.layer);
  return layers;
}

// A write that fails on a full disk loses the end of the file, so the last five bytes are compared
// with the closing EOF record. The stream opens at its end, which makes tellg the size; a file
// under five bytes fails before the seek.
bool ends_complete(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  constexpr std::string_view tail = "\nEOF\n";
  if (size < static_cast<std::streamoff>(tail.size())) return false;
  in.seekg(size - static_cast<std::streamoff>(tail.size()));
  std::string end(tail.size(), '\0');
  in.read(end.data(), static_cast<std::streamsize>(end.size()));
  return in && end == tail;
}

} // namespace

Vec3 ellipse_point(const DxfEntity& e, double t) {
  // The extrusion is made a unit vector so that its length does not scale the minor axis. With e.b
  // = (5,0,0), extrusion (0,0,1) and ratio 0.5 the minor axis is (0,2.5,0), reached at t = pi / 2;
  // t = 0 gives the end of e.b.
  const Vec3 minor = e.ratio * cross(unit(e.extrusion), e.b);
  return e.a + std::cos(t) * e.b + std::sin(t) * minor;
}

bool write_dxf_file(const DxfDrawing& d, DxfVersion version, const std::string& path, SkipCounts& substituted,
                    std::string& error) {
  DL_Dxf dxf;
  const DL_Codes::version codes = version == DxfVersion::r12 ? DL_Codes::AC1009 : DL_Codes::AC1015;
  // dxflib learns the version it writes from out(); its own writer is then replaced.
  std::unique_ptr<DL_WriterA> opened(dxf.out(path.c_str(), codes));
  if (!opened || opened->openFailed()) {
    error = "cannot create " + path;
    return false;
  }
  // Closes the first writer before the second opens the same path, so two streams never hold the
  // file at once.
  opened.reset();
  std::unique_ptr<DL_WriterA> dw = std::make_unique<BufferedWriter>(path.c_str(), codes);
  if (dw->openFailed()) {
    error = "cannot create " + path;
    return false;
  }
  // Leaves the header section open, so $INSUNITS can follow as one more variable before
  // sectionEnd. A negative insunits writes none.
  dxf.writeHeader(*dw);
  if (d.insunits >= 0 && version == DxfVersion::r2000) {
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, d.insunits);
  }
  dw->sectionEnd();
  write_tables(dxf, *dw, version, d, table_layers(d));

  EntityWriter writer(dxf, *dw, version, substituted);
  dw->sectionBlocks();
  // The two layout blocks of a 2000 file are written empty, as the entities of the drawing itself
  // go to the ENTITIES section.
  if (version == DxfVersion::r2000) {
    for (const char* name : {"*Model_Space", "*Paper_Space"}) {
      dxf.writeBlock(*dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
      dxf.writeEndBlock(*dw, name);
    }
  }
  for (const DxfBlock& b : d.blocks) {
    dxf.writeBlock(*dw, DL_BlockData(b.name, 0, b.base.x, b.base.y, b.base.z));
    for (const DxfEntity& e : b.entities) writer.write(e);
    dxf.writeEndBlock(*dw, b.name);
  }
  dw->sectionEnd();
  dw->sectionEntities();
  for (const DxfEntity& e : d.entities) writer.write(e);
  dw->sectionEnd();
  if (version == DxfVersion::r2000) {
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
  }
  dw->dxfEOF();
  // Must come before the check, since the last text may still be in the stream's buffer.
  dw->close();
  if (!ends_complete(path)) {
    error = "cannot write " + path + " (disk full?)";
    return false;
  }
  return true;
}

} // namespace dxfbridge
