/*
 * Decides whether a point or full circle becomes a hole and writes the matching record into an
 * element the caller supplies. The two builders read the hole class in mode 1 and the operation in
 * mode 3, work out depth and position, and end in a point record or, for circles that fit no hole
 * rule, an arc. The level check walks the element table with its own tests and flags planes, while
 * the conversion of old points rewrites read_table in place. The global tool-layer table, settings
 * and jobplan_hole_mode steer the rules, so they must be filled before a call.
 */
#include "translator/formats/holes.h"

#include <algorithm>
#include <cmath>

#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_record.h"
#include "translator/core/jobplan.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

constexpr double tolerance = same_point_tolerance;
// Being negative, it can neither match nor exceed a radius of zero or more, so both tool size
// tests fail without a separate check.
constexpr double no_tool_radius = -1.0; // no tool entry serves the element's CAM layer

// Drills of hole mode 3 are holes whatever their class.
bool mode3_drill(const ToolLayerEntry& entry) { return jobplan_hole_mode == 3 && entry.operation == 1; }

// Serves the level check, which applies the hole class in any job plan mode, whereas the builders
// apply it in mode 1.
bool hole_candidate(const ToolLayerEntry& entry) {
  return mode3_drill(entry) || op_hole_class(entry.operation) != 0;
}

// Radius of the first tool entry that serves the entry's CAM layer.
double tool_radius_for(const ToolLayerEntry& entry) {
  // Tool entries follow the layer entries in one table; the cap keeps the scan inside it if the
  // two counts add up to more than its capacity.
  const int end = std::min(layer_entry_count + tool_entry_count, tool_layer_capacity);
  for (int i = layer_entry_count; i < end; ++i) {
    const ToolLayerEntry& tool = tool_layer_table[static_cast<size_t>(i)];
    if (tool.cam_layer == entry.cam_layer) return tool.tool_radius;
  }
  return no_tool_radius;
}

float default_hole_depth() { return is_given(settings.depth_hole) ? static_cast<float>(settings.depth_hole) : 0.0f; }

// A hole deeper than the tool's peck depth limit is not drilled as a hole.
bool beyond_peck_limit(const ToolLayerEntry& entry, bool is_hole, float depth) {
  // Strictly greater, so a depth equal to the limit passes. Magnitudes are compared because either
  // value may be negative: -5.5 is beyond a limit of -5.0.
  return is_given(entry.peck_depth) && is_hole && std::fabs(static_cast<double>(depth)) > std::fabs(entry.peck_depth);
}

// The hole position of a circle: its centre with the profile Z offset taken off and the hole Z
// offset put on, along the base plane's z in 3-D files.
// Without offsets to apply the centre is taken as it stands, free of rounding.
Point3 hole_position(const Element& circle) {
  const bool take_profile = is_given(settings.profile_z_offset) && settings.profile_z_offset != 0.0;
  const bool add_hole = is_given(settings.hole_z_offset) && settings.hole_z_offset != 0.0;
  Point3 p = center_point(circle);
  if (!take_profile && !add_hole) return p;
  const bool three_d = settings.use_3d_shape != 0;
  const int plane = plane_index(circle);
  // The offsets run along base z, so the point is taken to plane 0 for the shift and back
  // afterwards. With offsets 1.0 and 0.25, a base z of -6 becomes -6 - 1 + 0.25 = -6.75.
  if (three_d) p = plane_to_plane(p, plane, 0);
  if (take_profile) p.z -= settings.profile_z_offset;
  if (add_hole) p.z += settings.hole_z_offset;
  if (three_d) p = plane_to_plane(p, 0, plane);
  return p;
}

// The element `out` must not be `source`: it is cleared before the header and clearance are read
// from there.
void put_point_record(Element& out, const Element& source, bool op_flag, const Point3& at, float depth) {
  out.bytes.fill(0);
  set_file_header(out, source, kind_point, op_flag);
  set_top_or_depth(out, depth);
  set_elem_clear(out, elem_clear(source));
  set_end_point(out, at);
}

bool off_level(double a, double b) { return std::fabs(a - b) > tolerance; }

// Reports flat polylines whose top differs from their height. One without nodes, or whose start,
// end or neighbouring nodes differ in z, has no single level and gives false.
bool polyline_off_level(const Element& e) {
  const int n = node_count(e);
  if (n == 0) return false;
  const Point3 start = start_point(e);
  const Point3 end = end_point(e);
  if (off_level(end.z, start.z) || off_level(start.z, node_point(e, 0).z)) return false;
  for (int i = 1; i < n; ++i) {
    if (off_level(node_point(e, i - 1).z, node_point(e, i).z)) return false;
  }
  return off_level(top_or_depth(e), end.z);
}

// A circle of the tool's size is judged as a hole: with its own depth the top is compared with the
// centre, without one it counts if depth_hole is given, and without is_hole it counts at once.
// Other circles count whatever their depth, except a class 1 circle narrower than the tool.
bool circle_off_level(const Element& e, const ToolLayerEntry& entry) {
  const double tool_radius = tool_radius_for(entry);
  const double r = radius(e);
  if (hole_candidate(entry) && std::fabs(tool_radius - r) < tolerance) {
    const bool is_hole = has_flag(e, flag_is_hole);
    if (is_hole && has_flag(e, flag_own_depth)) return off_level(top_or_depth(e), center_point(e).z);
    if (is_hole) return is_given(settings.depth_hole);
    return true;
  }
  return op_hole_class(entry.operation) != 1 || !(tool_radius > r);
}

bool element_off_level(const Element& e) {
  const ToolLayerEntry& entry = element_entry(e);
  switch (elem_kind(e)) {
    case kind_point:
      return hole_candidate(entry);
    case kind_line:
    case kind_helix: {
      // A line or helix has one level if start and end share a z; a sloping one is not reported.
      const double z = start_point(e).z;
      return std::fabs(z - end_point(e).z) < tolerance && off_level(top_or_depth(e), z);
    }
    case kind_arc:
    case kind_ellipse:
      return off_level(top_or_depth(e), center_point(e).z);
    case kind_polyline:
      return polyline_off_level(e);
    case kind_spline:
      return (spline_word(e) & spline_3d_bit) == 0 && off_level(top_or_depth(e), end_point(e).z);
    case kind_circle:
      return circle_off_level(e, entry);
    default:
      return false;
  }
}

} // namespace

void build_point_record(const Element& point, Element& out) {
  const ToolLayerEntry& entry = element_entry(point);
  bool op_flag = mode3_drill(entry);
  int hole_class = 0;
  float depth = top_or_depth(point);
  if (jobplan_hole_mode == 1) {
    hole_class = op_hole_class(entry.operation);
    // This zero does not last for a hole without its own depth, which takes depth_hole below.
    if (hole_class == 1) depth = 0.0f;
    if (hole_class != 0) op_flag = true;
  }
  if (op_flag) {
    const bool is_hole = has_flag(point, flag_is_hole);
    if (is_hole && !has_flag(point, flag_own_depth)) depth = default_hole_depth();
    // In mode 3 hole_class stays 0, so a drill gets the tip allowance there even if its operation
    // has class 1.
    if (hole_class != 1) depth = static_cast<float>(depth + entry.tip_length);
    // The limit is tested with the tip included: 4.5 + 0.75 = 5.25 against 5.0 clears the op flag,
    // yet the record is still written with depth 5.25.
    if (beyond_peck_limit(entry, is_hole, depth)) op_flag = false;
  }
  put_point_record(out, point, op_flag, end_point(point), depth);
}

void build_circle_record(const Element& circle, Element& out) {
  const ToolLayerEntry& entry = element_entry(circle);
  const bool own_depth = has_flag(circle, flag_own_depth);
  bool is_hole = has_flag(circle, flag_is_hole);
  bool op_flag = mode3_drill(entry);
  int hole_class = 0;
  float depth = top_or_depth(circle);
  if (jobplan_hole_mode == 1) {
    hole_class = op_hole_class(entry.operation);
    if (hole_class == 1 && !own_depth) depth = 0.0f;
    if (hole_class != 0) {
      // In mode 1 the class alone makes the circle a hole; in mode 3 the element's own flag
      // decides.
      is_hole = true;
      op_flag = true;
    }
  }
  const double tool_radius = tool_radius_for(entry);
  const double r = radius(circle);

  if (std::fabs(tool_radius - r) < tolerance && op_flag) { // a hole of the tool's size
    Point3 at = hole_position(circle);
    if (is_hole) {
      if (!own_depth) {
        depth = default_hole_depth();
      } else {
        // The hole starts at the circle's top and reaches down to its centre: top 0 and centre z
        // -6 give a depth of 6 and lift the point from -6 to 0. Z offsets already in `at` are
        // kept.
        const double below = std::fabs(depth - center_point(circle).z);
        depth = static_cast<float>(below);
        at.z += below;
      }
    }
    depth = static_cast<float>(depth + entry.tip_length);
    if (beyond_peck_limit(entry, is_hole, depth)) op_flag = false;
    put_point_record(out, circle, op_flag, at, depth);
    return;
  }
  if (hole_class == 1 && tool_radius > r) { // a spot hole: the tool is wider than the circle
    // The depth grows with the circle, so radius 1.0 and factor 0.5 give 0.5. Neither tip_length
    // nor the peck limit applies.
    put_point_record(out, circle, op_flag, hole_position(circle), static_cast<float>(r * entry.tip_factor));
    return;
  }
  out.bytes.fill(0);
  // An arc carries the op flag whatever the mode or hole class.
  set_file_header(out, circle, kind_arc, true);
  set_top_or_depth(out, depth);
  set_elem_clear(out, elem_clear(circle));
  set_end_point(out, end_point(circle));
  set_start_point(out, start_point(circle));
  set_center_point(out, center_point(circle));
  set_direction(out, direction(circle));
  set_radius(out, r);
}

void mark_z_levels() {
  for (int i = 0; i < element_count; ++i) {
    const Element& e = *element_table[static_cast<size_t>(i)];
    if (!on_tool_entry(e) || !element_off_level(e)) continue;
    // A plane index without a record gives null, and the element is passed over.
    if (PlaneRecord* plane = plane_record(plane_index(e))) set_z_level_flag(*plane, -1);
  }
}

void convert_old_holes() {
  // Entry 0 is the settings record and stays untouched; read_last_index is itself a valid index,
  // hence the inclusive bound.
  for (int i = 1; i <= read_last_index; ++i) {
    Element* e = read_table[static_cast<size_t>(i)];
    if (e == nullptr || elem_kind(*e) != kind_point) continue;
    Point3 p = end_point(*e);
    const double z = p.z;
    const float top = top_or_depth(*e);
    const float clear = elem_clear(*e);
    if (is_given(z) && is_given(top) && is_given(clear)) {
      p.z = top;
      // Here z was the bottom of the hole: z -0.5 with top 0 becomes position 0 and depth 0.5.
      set_top_or_depth(*e, static_cast<float>(std::fabs(top - z)));
    } else if (is_given(clear)) {
      // Reached when z or top is missing; the clearance then becomes the position, even over a
      // given z.
      p.z = clear;
      set_top_or_depth(*e, static_cast<float>(not_applicable));
      set_elem_clear(*e, static_cast<float>(not_applicable));
    } else if (is_given(top)) {
      p.z = top;
      set_top_or_depth(*e, static_cast<float>(not_applicable));
    } else if (!is_given(z)) {
      p.z = 0.0;
    }
    set_end_point(*e, p);
  }
}

} // namespace translator
