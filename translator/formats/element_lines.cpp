// One element of the neutral CAD file: its layer and view announcements, its Z lines and the
// lines of its kind.
#include <algorithm>
#include <cmath>
#include <utility>

#include "translator/formats/point_lines.h"
#include "translator/formats/kaldex_writer.h"
#include "translator/formats/layer_names.h"
#include "translator/geometry/angles.h"
#include "translator/geometry/element_geometry.h"
#include "translator/geometry/vec3.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/not_given.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
constexpr int progress_code = 5;
// Clears the top bit, so a stored count of 0x8001 means 1.
constexpr int16_t repeat_count_mask = 0x7FFF;

// The magnitude decides, so -2.0e6 counts as not set just as 1.0e6 does.
double zero_if_not_set(double v) { return std::fabs(v) >= not_applicable ? 0.0 : v; }

// Degrees in [0, 360) of a direction in radians, in single precision.
float direction_degrees(double radians) {
  return static_cast<float>(angle_normalize(radians) * degrees_per_radian);
}

// The start and end angles of an arc-like element as written: always counterclockwise from
// start to end, the end past 360 when the arc runs through 0.
std::pair<float, float> counterclockwise_angles(double a_start, double a_end, int dir) {
  float start = direction_degrees(a_start);
  float end = direction_degrees(a_end);
  // A clockwise arc covers the same curve as the counterclockwise one between its swapped ends: 90
  // to 0 becomes 0 to 90.
  if (dir == -1) std::swap(start, end);
  // An end at 0 is written as exactly 360, without the small residue that adding 360 would keep.
  if (start >= same_point_tolerance && end < same_point_tolerance) end = 360.0f;
  // 350 to 10 becomes 350 to 370. Equal angles, such as 45 and 45, stay as they are.
  if (start > end) end += 360.0f;
  return {start, end};
}

// Ignores z, so the direction is measured in the XY plane. The result lies between -pi and pi; the
// callers bring it into one turn.
double angle_seen_from(const Point3& centre, const Point3& p) {
  return std::atan2(p.y - centre.y, p.x - centre.x);
}

void write_arc(const Element& e, CadOutput& out, bool three_d) {
  const Point3 c = center_point(e);
  const auto [start, end] = counterclockwise_angles(angle_seen_from(c, start_point(e)),
                                                    angle_seen_from(c, end_point(e)), direction(e));
  if (three_d) {
    cad_print(out, CadLine::arc_3d, {c.x, c.y, c.z, radius(e), start, end});
  } else {
    cad_print(out, CadLine::arc_2d, {c.x, c.y, radius(e), start, end});
  }
}

// Parametric angle of a point of the ellipse: its direction in the frame where it is a circle.
double parametric_angle(const Element& e, const Point3& p) {
  const Point3 f = ellipse_frame(e, p);
  return std::atan2(f.y, f.x);
}

void write_ellipse(const Element& e, CadOutput& out, bool three_d) {
  const Point3 c = center_point(e);
  const auto [start, end] = counterclockwise_angles(parametric_angle(e, start_point(e)),
                                                    parametric_angle(e, end_point(e)), direction(e));
  // Unlike the start and end angles, this one is not brought into one turn.
  const double axis_degrees = axis_angle(e) * degrees_per_radian;
  if (three_d) {
    cad_print(out, CadLine::ellipse_3d, {c.x, c.y, c.z, axis_length_a(e), axis_length_b(e), axis_degrees,
              start, end});
  } else {
    cad_print(out, CadLine::ellipse_2d, {c.x, c.y, axis_length_a(e), axis_length_b(e), axis_degrees,
              start, end});
  }
}

void write_helix(const Element& e, CadOutput& out, bool three_d) {
  const Point3 c = center_point(e);
  const Point3 s = start_point(e);
  const Point3 p_end = end_point(e);
  // Distance in the XY plane; a difference in z goes into the rise alone.
  const double r0 = distance2(c, s);
  double a0 = angle_normalize(angle_seen_from(c, s)) * degrees_per_radian;
  // A direction just below a full turn can round up to 360 in the multiplication; it is then
  // written as 0.
  if (a0 >= 360.0) a0 = 0.0;
  double turn = sweep(e) * degrees_per_radian;
  if (direction(e) < 0) turn = -turn;
  // The sign is dropped, so rise and growth are per turn in either direction. A sweep of 4 pi is
  // 720 degrees, or 2 turns; going from z 0 to 10 and from radius 2 to 3 then gives a rise of 5
  // and a growth of 0.5.
  const double turns = std::fabs(turn / degrees_per_radian / two_pi);
  // A helix without a turn has no rise or growth per turn (rather than an infinite one).
  const double rise = turns > 0.0 ? (p_end.z - s.z) / turns : 0.0;
  const double growth = turns > 0.0 ? (distance2(c, p_end) - r0) / turns : 0.0;
  if (three_d) {
    cad_print(out, CadLine::helix_3d, {c.x, c.y, c.z, r0, a0, turn, rise, growth});
  } else {
    cad_print(out, CadLine::helix_2d, {c.x, c.y, r0, a0, turn, rise, growth});
  }
}

void write_polyline(const Element& e, CadOutput& out) {
  const Point3 s = start_point(e);
  cad_print(out, CadLine::polyline_start, {s.x, s.y, s.z});
  const int vertices = node_count(e);
  for (int v = 0; v < vertices; ++v) {
    // The start line already ends with a comma and the node format ends with none, so a separator
    // goes before each node but the first.
    if (v > 0) cad_put(out, ",\n");
    const Point3 p = node_point(e, v);
    cad_print(out, CadLine::polyline_node, {p.x, p.y, p.z});
  }
  cad_put(out, "\n");
}

void write_spline(const Element& e, CadOutput& out, bool three_d) {
  const uint16_t word = spline_word(e);
  const bool start_given = (word & spline_start_tangent_bit) != 0;
  const bool end_given = (word & spline_end_tangent_bit) != 0;
  // The letters follow the tangent flags, start first: C for a given tangent, F for none. The
  // number formats used below begin with a comma, so they are strung on without a separator.
  cad_put(out, "SPLINE ");
  cad_put(out, start_given ? "C" : "F");
  cad_put(out, end_given ? "C" : "F");
  // The 2-D formats print the first two of the values given.
  const CadLine tangent = three_d ? CadLine::spline_tangent_3d : CadLine::spline_tangent_2d;
  if (start_given) {
    const Point3 t = start_tangent(e);
    cad_print(out, tangent, {t.x, t.y, t.z});
  }
  if (end_given) {
    const Point3 t = end_tangent(e);
    cad_print(out, tangent, {t.x, t.y, t.z});
  }
  const CadLine node = three_d ? CadLine::spline_node_3d : CadLine::spline_node_2d;
  // The smaller number wins: a count of 5 with one node in the list writes one point, and so does
  // a count of 1 with two nodes.
  const int points = std::min(spline_point_count(e), node_count(e));
  for (int i = 0; i < points; ++i) {
    const Point3 p = node_point(e, i);
    cad_print(out, node, {p.x, p.y, p.z});
  }
  cad_put(out, "\n");
}

void write_pattern_instance(const Element& e, CadOutput& out) {
  const int index = pattern_index(e);
  if (index < 0 || index >= pattern_count) return; // refers to no definition: nothing to name
  const std::string name = cad_name(pattern_name(pattern_table[static_cast<size_t>(index)]));
  const int mode = repeat_mode(e);
  // Modes 1 and 2 write the original plus its repeats, so a count of 2 gives 3 instances; in other
  // modes the count is ignored.
  const int instances = mode == 1 || mode == 2 ? (repeat_count(e) & repeat_count_mask) + 1 : 1;
  const Point3 step = repeat_step(e);
  const Point3 factors = scale_factors(e);
  Point3 position = insert_point(e);
  double turn = rotation(e);
  for (int i = 0; i < instances; ++i) {
    cad_print(out, CadLine::pattern_position, {name.c_str(), position.x, position.y, position.z});
    cad_print(out, CadLine::pattern_factors, {turn * degrees_per_radian, factors.x, factors.y, factors.z});
    // Mode 1 moves the next instance by the step: x 1, 11, 21 for a step of 10. Mode 2 leaves it
    // in place and adds step.x, an angle in radians, to the rotation.
    if (mode == 1) position = vec_add(position, step);
    if (mode == 2) turn += step.x;
  }
}

// The name a VIEW line selects a plane by; a plane outside the table is the base plane.
std::string view_name_of(int plane) {
  const PlaneRecord* record = plane_record(plane);
  // Should plane 0 have no record either, the name is made from an empty text.
  if (record == nullptr) record = plane_record(0);
  return cad_name(record != nullptr ? plane_name(*record) : std::string());
}

} // namespace

void write_z_value(CadOutput& out, CadLine keyword, double value, double& last) {
  // The negated test also returns for an undefined difference. `last` is the value last written,
  // not last seen, so a slow drift is still announced once it exceeds the tolerance.
  if (!(std::fabs(value - last) > same_point_tolerance)) return;
  cad_print(out, keyword, {value});
  last = value;
}

// Announces what changed since the previous element, layer before view before heights, then writes
// the element; `state` carries the last values from call to call. An element without a layer name
// writes nothing and leaves the state as it was. A kind that is not written can still announce its
// layer and view.
void write_element(const Element& e, CadOutput& out, NeutralWriterState& state) {
  const CadLayer layer = resolve_layer_name(e);
  if (!layer.named) return;
  if (layer.name != state.last_layer) {
    cad_put(out, "LAY  ");
    cad_put(out, cad_name(layer.name));
    cad_put(out, "\n");
    state.last_layer = layer.name;
  }
  const bool three_d = state.dimension == 3;
  if (three_d && plane_index(e) != state.current_view) {
    state.current_view = plane_index(e);
    cad_put(out, "VIEW  ");
    cad_put(out, view_name_of(state.current_view));
    cad_put(out, "\n");
  }
  // Kept beside the zeroed depth, since write_point receives both.
  const double raw_depth = end_point(e).z;
  const double top = zero_if_not_set(static_cast<double>(top_or_depth(e)));
  const double depth = zero_if_not_set(raw_depth);
  report_progress(progress_code);

  const uint8_t kind = elem_kind(e);
  switch (kind) {
    case kind_point:
      write_point(e, layer, top, depth, raw_depth, out, state);
      return;
    case kind_pattern:
      write_pattern_instance(e, out);
      return;
    case kind_line: case kind_arc: case kind_ellipse: case kind_helix: case kind_polyline: case kind_spline:
      break;
    default:
      return;
  }
  write_z_value(out, CadLine::ztop, top, state.last_ztop);
  // A polyline carries z in each point even in a 2-D file, so it gets no depth line; in 3-D files
  // the coordinates hold the depth.
  if (!three_d && kind != kind_polyline) write_z_value(out, CadLine::zdepth, depth, state.last_zdepth);
  switch (kind) {
    case kind_line: {
      const Point3 s = start_point(e);
      const Point3 p = end_point(e);
      if (three_d) {
        cad_print(out, CadLine::line_3d, {s.x, s.y, s.z, p.x, p.y, p.z});
      } else {
        cad_print(out, CadLine::line_2d, {s.x, s.y, p.x, p.y});
      }
      break;
    }
    case kind_arc: write_arc(e, out, three_d); break;
    case kind_ellipse: write_ellipse(e, out, three_d); break;
    case kind_helix: write_helix(e, out, three_d); break;
    case kind_polyline: write_polyline(e, out); break;
    case kind_spline: write_spline(e, out, three_d); break;
    default: break;
  }
}

} // namespace translator
