/*
 * Turns a neutral CAD file into DXF layers, blocks and entities by letting the translator's own
 * reader do the parsing. After a quick check of the text, a conversion job runs with a callback
 * that walks the translator's pattern and element tables while they hold the drawing. One
 * converter maps each element from its own plane to DXF coordinates and keeps the names
 * consistent. Entities, notes and counts gather in a single result. The tables belong to the
 * translator and are released once the result has what it needs.
 */
#include "dxfbridge/cam_reader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "dxfbridge/dxf_writer.h"
#include "dxfbridge/input_file.h"
#include "dxfbridge/name_mapping.h"
#include "dxfbridge/nurbs.h"
#include "translator/convert/conversion.h"
#include "translator/core/collecting_reporter.h"
#include "translator/core/jobplan.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"

namespace dxfbridge {
namespace {

using translator::Element;
using translator::Point3;

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr size_t dxf_name_length = 255;
constexpr int max_planes = 10000;

Vec3 vec(const Point3& p) { return {p.x, p.y, p.z}; }

// Holds the name maps of one drawing. The same object must convert the blocks and the drawing, or
// an insert could name a block differently from the block itself.
class ElementConverter {
public:
  ElementConverter(CamReadResult& r) : r_(r) {}

  // Appends one entity or none. The layer is looked up first, so an element that is dropped
  // further down has still put its layer in the drawing's list.
  void convert(const Element& e, std::vector<DxfEntity>& out) {
    DxfEntity d;
    d.layer = layer_name(e);
    const int plane = translator::plane_index(e);
    const translator::PlaneTransform t = translator::plane_transform_of(plane);
    // The plane's normal is the cross product of its first two rows: (1,0,0) and (0,1,0) give
    // (0,0,1).
    const Vec3 normal = unit(cross(vec(t.rows[0]), vec(t.rows[1])));
    // This frame follows from the normal alone, so its x axis may point elsewhere than the plane's
    // own. Angles measured in the plane therefore can't be copied to DXF and are worked out again
    // in this frame.
    const Frame ocs = ocs_frame(normal);
    // Plane 0 serves as the world system, so this carries a point from the element's plane into
    // world coordinates.
    auto world = [&](const Point3& p) { return vec(translator::plane_to_plane(p, plane, 0)); };
    // Directions are turned but not shifted; sending them through world() would add the plane's
    // origin.
    auto world_dir = [&](const Point3& v) { return vec(translator::xform_rotate(t, v)); };
    switch (translator::elem_kind(e)) {
    case translator::kind_point:
      d.kind = EntityKind::point;
      d.a = world(translator::end_point(e));
      break;
    case translator::kind_line:
      d.kind = EntityKind::line;
      d.a = world(translator::start_point(e));
      d.b = world(translator::end_point(e));
      break;
    case translator::kind_arc:
    case translator::kind_circle: {
      const bool full = translator::elem_kind(e) == translator::kind_circle;
      d.kind = full ? EntityKind::circle : EntityKind::arc;
      d.extrusion = normal;
      // DXF keeps the centre of an arc in object coordinates, while the ends of a line above stay
      // in world coordinates.
      d.a = world_to_frame(ocs, world(translator::center_point(e)));
      d.radius = translator::radius(e);
      const Vec3 s = world_to_frame(ocs, world(translator::start_point(e)));
      const Vec3 n = world_to_frame(ocs, world(translator::end_point(e)));
      // The angle is taken from the centre to the point: centre (10,0) and start (10,5) give
      // atan2(5,0), which is 90 degrees. Results lie between -180 and 180.
      d.angle1 = std::atan2(s.y - d.a.y, s.x - d.a.x) * degrees_per_radian;
      d.angle2 = std::atan2(n.y - d.a.y, n.x - d.a.x) * degrees_per_radian;
      // DXF arcs run counterclockwise. A clockwise arc from 90 to 0 covers the same curve as a
      // counterclockwise one from 0 to 90, so swapping the ends is enough.
      if (translator::direction(e) < 0) std::swap(d.angle1, d.angle2);
      break;
    }
    case translator::kind_ellipse: ellipse(e, d, world, world_dir, normal); break;
    case translator::kind_helix: helix(e, d, world); break;
    case translator::kind_polyline: polyline(e, d, world, normal, ocs); break;
    case translator::kind_spline:
    case translator::kind_spline_33:
    case translator::kind_spline_34: spline(e, d, world, world_dir); break;
    case translator::kind_pattern: {
      const int index = translator::pattern_index(e);
      if (index < 0 || index >= translator::pattern_count) return;
      d.kind = EntityKind::insert;
      // Going through block_name gives the insert the name convert_drawing gives the block, even
      // where the pattern had to be renamed.
      d.block = block_name(translator::pattern_name(translator::pattern_table[static_cast<size_t>(index)]));
      d.extrusion = normal;
      d.a = world_to_frame(ocs, world(translator::insert_point(e)));
      const Vec3 x = world_to_frame(ocs, vec(t.rows[0]));
      // The element's rotation counts from the plane's x axis, so that axis's angle in the DXF
      // frame is added: 30 degrees on an axis at 90 gives 120. The sum is in radians until the
      // last factor.
      d.rotation = (translator::rotation(e) + std::atan2(x.y, x.x)) * degrees_per_radian;
      d.scale = vec(translator::scale_factors(e));
      break;
    }
    default: return;
    }
    // A degenerate element (an ellipse with an axis of 0) can give numbers no DXF file holds.
    if (!entity_finite(d)) {
      // The element is left out but counted by type, so the loss can be reported.
      ++r_.not_written[std::string(entity_type_name(d.kind)) + " (a number that is not finite)"];
      return;
    }
    // A spline whose points are all one point has no curve a DXF file could hold.
    if (d.kind == EntityKind::spline && !nurbs_valid(spline_through_fit_points(d))) {
      ++r_.not_written["SPLINE (a single point)"];
      return;
    }
    out.push_back(d);
  }

  std::string block_name(const std::string& pattern) { return mapped(pattern, block_names_, "pattern"); }

private:
  std::string layer_name(const Element& e) {
    const int index = translator::layer_index(e);
    // An index past the table, an empty name and the marker of a free entry all lead to layer "0",
    // the layer every DXF drawing has.
    std::string name = index < translator::tool_layer_capacity
                           ? translator::tool_layer_table[static_cast<size_t>(index)].cad_layer_name
                           : std::string();
    if (name.empty() || name == translator::free_layer_entry_name) name = "0";
    const std::string dxf = mapped(name, layer_names_, "layer");
    // The set lets each layer into the list once, in the order of first use.
    if (seen_layers_.insert(dxf).second) r_.drawing.layers.push_back(dxf);
    return dxf;
  }

  // A name seen before gets its first answer again. The argument what selects the set of taken
  // names, so a layer and a pattern may share a DXF name while two layers may not; it must match
  // the map passed as known.
  std::string mapped(const std::string& name, std::map<std::string, std::string>& known, const char* what) {
    const auto it = known.find(name);
    if (it != known.end()) return it->second;
    // A name valid in DXF keeps it; another takes a valid one that no earlier name took.
    NameMap m = map_names({name}, dxf_name_length, NameRules::dxf);
    std::string to = m.names.at(name);
    // If two names map to the same text X, the first gets X, the second X~2 and the third X~3.
    for (int n = 2; taken_[what].count(to) != 0; ++n) to = m.names.at(name) + "~" + std::to_string(n);
    taken_[what].insert(to);
    known[name] = to;
    if (to != name) r_.notes.push_back(std::string(what) + " " + name + " is written as \"" + to + "\"");
    return to;
  }

  // The stored axis lengths are full lengths and are halved here. Parameters are worked out in the
  // element's plane, and the centre and axes then go to world coordinates.
  template <class World, class Dir>
  void ellipse(const Element& e, DxfEntity& d, World world, Dir world_dir, const Vec3& normal) {
    d.kind = EntityKind::ellipse;
    d.extrusion = normal;
    d.a = world(translator::center_point(e));
    const double th = translator::axis_angle(e);
    const double a = translator::axis_length_a(e) / 2.0;
    const double b = translator::axis_length_b(e) / 2.0;
    const Point3 c = translator::center_point(e);
    // Gives the ellipse parameter, not the plain angle: the point is turned back by the axis angle
    // and each coordinate is divided by its half axis. With a = 10, b = 5 and no turn, (7.07,
    // 3.54) gives 45 degrees although it is seen at about 27.
    auto param = [&](const Point3& p) {
      const double dx = p.x - c.x;
      const double dy = p.y - c.y;
      return std::atan2((dy * std::cos(th) - dx * std::sin(th)) / b, (dx * std::cos(th) + dy * std::sin(th)) / a);
    };
    double t1 = param(translator::start_point(e));
    double t2 = param(translator::end_point(e));
    if (translator::direction(e) < 0) std::swap(t1, t2);
    const Vec3 major_dir = world_dir({std::cos(th), std::sin(th), 0.0});
    const Vec3 minor_dir = world_dir({-std::sin(th), std::cos(th), 0.0});
    // DXF wants the longer axis as the major one, with a ratio of at most 1. When b is longer it
    // takes that role and the parameters drop by a quarter turn: the end of the b axis moves from
    // 90 degrees to 0.
    if (a >= b) {
      d.b = a * major_dir;
      d.ratio = b / a;
    } else {
      d.b = b * minor_dir;
      d.ratio = a / b;
      t1 -= std::numbers::pi / 2;
      t2 -= std::numbers::pi / 2;
    }
    while (t2 <= t1) t2 += 2 * std::numbers::pi;
    // Equal ends have just been pushed a full turn apart, and rounding can leave them almost equal
    // instead. Both cases mean a whole ellipse and get exact limits.
    if (t2 - t1 < 1e-9 || std::fabs(t2 - t1 - 2 * std::numbers::pi) < 1e-9) {
      t1 = 0.0;
      t2 = 2 * std::numbers::pi;
    }
    d.angle1 = t1;
    d.angle2 = t2;
  }

  // The helix becomes a 3-D polyline of straight chords. Radius, angle and height change evenly
  // from start to end, so unequal end radii give a conical spiral.
  template <class World>
  void helix(const Element& e, DxfEntity& d, World world) {
    d.kind = EntityKind::polyline;
    d.is_3d = true;
    const Point3 c = translator::center_point(e);
    const Point3 s = translator::start_point(e);
    const Point3 n = translator::end_point(e);
    const double r0 = std::hypot(s.x - c.x, s.y - c.y);
    const double r1 = std::hypot(n.x - c.x, n.y - c.y);
    const double a0 = std::atan2(s.y - c.y, s.x - c.x);
    const double sweep = translator::sweep(e) * (translator::direction(e) < 0 ? -1.0 : 1.0);
    const double r = std::max(r0, r1);
    // The step is the angle whose chord strays from the arc by the tolerance. For a radius of 100
    // and, say, a tolerance of 0.01 it is 0.0283, so a full turn takes 223 chords. The larger
    // radius is used because it needs the finest step; a radius within the tolerance would take
    // acos out of its useful range and gets a fixed step.
    const double step = r > curve_chord_tolerance ? 2.0 * std::acos(1.0 - curve_chord_tolerance / r) : 1.0;
    const int segments = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 8, 100000);
    // The loop includes the last index, so there is one vertex more than there are segments and
    // both ends are met.
    for (int i = 0; i <= segments; ++i) {
      const double f = static_cast<double>(i) / segments;
      const double rad = r0 + (r1 - r0) * f;
      const double ang = a0 + sweep * f;
      d.vertices.push_back({world({c.x + rad * std::cos(ang), c.y + rad * std::sin(ang), s.z + (n.z - s.z) * f}), 0.0});
    }
    ++r_.substituted["HELIX"];
  }

  // Equal heights in the element's plane make a flat polyline, stored in object coordinates with
  // the plane's normal. Otherwise the vertices are world points.
  template <class World>
  void polyline(const Element& e, DxfEntity& d, World world, const Vec3& normal, const Frame& ocs) {
    d.kind = EntityKind::polyline;
    std::vector<Point3> local{translator::start_point(e)};
    for (int i = 0; i < translator::node_count(e); ++i) local.push_back(translator::node_point(e, i));
    bool flat = true;
    for (const Point3& p : local) flat = flat && p.z == local.front().z;
    // A last point exactly equal to the first is dropped and the closed flag set instead: A B C A
    // becomes A B C, closed. The minimum of 4 keeps A B A open, as it would be left with two
    // vertices.
    if (local.size() >= 4 && local.front().x == local.back().x && local.front().y == local.back().y &&
        local.front().z == local.back().z) {
      d.closed = true;
      local.pop_back();
    }
    d.is_3d = !flat;
    d.extrusion = flat ? normal : Vec3{0, 0, 1};
    for (const Point3& p : local) d.vertices.push_back({flat ? world_to_frame(ocs, world(p)) : world(p), 0.0});
  }

  template <class World, class Dir>
  void spline(const Element& e, DxfEntity& d, World world, Dir world_dir) {
    d.kind = EntityKind::spline;
    d.degree = 3;
    // The smaller count wins, so a spline that states more points than it has nodes does not read
    // past them.
    const int points = std::min(translator::spline_point_count(e), translator::node_count(e));
    for (int i = 0; i < points; ++i) d.fit_points.push_back(world(translator::node_point(e, i)));
    const uint16_t word = translator::spline_word(e);
    // A tangent is set just when its bit says the element has one; otherwise the field keeps its
    // default.
    if ((word & translator::spline_start_tangent_bit) != 0) d.start_tangent = unit(world_dir(translator::start_tangent(e)));
    if ((word & translator::spline_end_tangent_bit) != 0) d.end_tangent = unit(world_dir(translator::end_tangent(e)));
  }

  CamReadResult& r_;
  std::map<std::string, std::string> layer_names_;
  std::map<std::string, std::string> block_names_;
  std::map<std::string, std::set<std::string>> taken_;
  std::set<std::string> seen_layers_;
};

// Returns the reason for refusing the text, or an empty string when the reader may have it.
std::string check_cam_text(const std::string& text) {
  if (text.empty()) return "the file is empty";
  if (text.find('\0') != std::string::npos) return "not a KALDEX file: it holds binary data";
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '\x1a') --end; // a DOS end-of-file mark
  // End marks were skipped first, so a text ending in a line end and a mark passes, while one made
  // of marks alone is refused.
  if (end == 0 || text[end - 1] != '\n') return "the file is cut short: its last line has no line end";
  return {};
}

// The drawing the reader left in the tables, as DXF entities and blocks.
void convert_drawing(CamReadResult& r) {
  ElementConverter converter(r);
  // Each pattern becomes a block, even an empty one, so an insert always finds the block it names.
  for (int p = 0; p < translator::pattern_count; ++p) {
    const translator::PatternDefinition& def = translator::pattern_table[static_cast<size_t>(p)];
    DxfBlock b;
    b.name = converter.block_name(translator::pattern_name(def));
    for (const Element* e : def.pattern_elements)
      if (e != nullptr) converter.convert(*e, b.entities);
    r.drawing.blocks.push_back(b);
  }
  for (int i = 0; i < translator::element_count; ++i)
    converter.convert(*translator::element_table[static_cast<size_t>(i)], r.drawing.entities);
  // The radius field doubles as the in-use marker, so a marked last entry means the table is full.
  if (translator::tool_layer_table.back().tool_radius == translator::layer_entry_in_use)
    r.notes.push_back("the drawing has " + std::to_string(translator::tool_layer_capacity) +
                      " layers or more: the reader puts the layers after the last one it keeps on that one");
}

} // namespace

CamReadResult read_cam_file(const std::string& path) {
  CamReadResult r;
  std::string text;
  // The text is read for the check alone; the translator opens the path again by itself.
  if (!read_input_file(path, text, r.error)) return r;
  r.error = check_cam_text(text);
  if (!r.error.empty()) return r;

  // Nothing is shown and nothing waits while the reader runs; its messages come back in the result.
  translator::CollectingReporter quiet;
  translator::ConversionJob job;
  job.paths = translator::JobPaths::host;
  job.source = path;
  job.settings = translator::ConversionSettings{};
  job.settings.use_3d_shape = 1;
  job.settings.max_ref_planes = max_planes;
  job.layer_entries = translator::LayerEntries::every_layer;
  // With the geometry steps off, the elements reach the callback as they were read, not sorted or
  // chained.
  job.geometry_steps = false;
  // The callback runs inside convert_from_cad and fills r through the reference, so r already
  // holds entities and notes when the status is looked at.
  job.inspect = [&] { convert_drawing(r); };
  const translator::ConversionResult read = translator::convert_from_cad(job);
  // The reader's own message says best why a read failed.
  const auto failed = [&](const std::string& otherwise) {
    r.error = read.messages.empty() ? otherwise : read.messages.back().text;
    return r;
  };
  using translator::ConversionStatus;
  switch (read.status) {
  case ConversionStatus::converted: break;
  case ConversionStatus::source_not_opened: return failed("cannot open " + path);
  case ConversionStatus::out_of_memory: return failed("not enough memory to read the drawing");
  case ConversionStatus::fatal_error: return failed("the reader ended with a fatal error");
  case ConversionStatus::nothing_transferred: r.error = "no KALDEX elements in the file"; return r;
  default: r.error = read.reason; return r;
  }
  // The reader's messages come before the notes made while the drawing was converted.
  std::vector<std::string> notes;
  for (const translator::ConversionMessage& m : read.messages) notes.push_back(m.text);
  notes.insert(notes.end(), r.notes.begin(), r.notes.end());
  r.notes = std::move(notes);
  // Everything needed has been copied into r by now; converting elements after this call would use
  // released tables.
  translator::release_conversion();
  return r;
}

} // namespace dxfbridge
