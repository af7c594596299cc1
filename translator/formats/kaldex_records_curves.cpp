// ARC, ELLIPSE, HELIX and SPLINE records.
#include <algorithm>
#include <cmath>

#include "translator/geometry/angles.h"
#include "translator/geometry/element_geometry.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/auto_plane.h"
#include "translator/core/jobplan.h"
#include "translator/formats/kaldex_reader_state.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

constexpr double full_circle_tolerance = 0.001;
constexpr double smallest_helix_end_radius = 0.0005;
constexpr double spline_tolerance_value = 0.001;
constexpr int spline_tuple_limit = 80; // plus one for each tangent given
constexpr uint16_t spline_start_tangent_bits = spline_start_tangent_bit | 0x8000;
constexpr uint16_t spline_end_tangent_bits = spline_end_tangent_bit | 0x4000;

// Brings a2 into [a1, a1 + 2 pi]. Angles far apart are first brought within two turns by the
// remainder of their difference, so that the stepping below ends for every finite angle, also
// where 2 pi is smaller than the spacing of the values; each loop then needs at most two steps.
void order_arc_angles(double a1, double& a2) {
  const double difference = a2 - a1;
  if (difference < -two_pi || difference > 2.0 * two_pi) a2 = a1 + std::fmod(difference, two_pi);
  for (int step = 0; step < 3 && a1 > a2; ++step) a2 += two_pi;
  for (int step = 0; step < 3 && a1 + two_pi < a2; ++step) a2 -= two_pi;
}

constexpr int no_plane = -2;

// Reads the numbers of an arc-like record into value_buffer: the centre and `count` values, then
// up to 9 axis numbers. Returns the plane the curve lies in: its automatic plane, or the current
// plane; no_plane when the record is incomplete or has numbers that are not finite. A 3-D run
// whose curve gets no plane counts it in `planeless_curves` (no_plane); a 2-D run keeps no plane
// in its elements and goes on in the current one.
int read_curve_numbers(NeutralReaderState& st, int count) {
  float* v = st.value_buffer.data();
  const int wanted = st.dimension + count;
  const int n = read_numbers(st, v, wanted);
  const int axes = number_follows(st) ? read_numbers(st, v + n, 9) : 0;
  if (n < wanted || !all_finite(v, n) || (axes == 9 && !all_finite(v + n, 9))) return no_plane;
  if (axes != 9) return st.current_plane;
  const int plane = make_auto_plane(v + n);
  if (plane != no_auto_plane) return plane;
  if (settings.use_3d_shape == 0) return st.current_plane;
  ++st.planeless_curves;
  return no_plane;
}

Point3 scaled_centre(const NeutralReaderState& st, const Element& e) {
  const float* v = st.value_buffer.data();
  return {scaled(st, v[0]), scaled(st, v[1]), st.dimension == 3 ? scaled(st, v[2]) : center_point(e).z};
}

// The first tool entry on the CAM layer, or nullptr without one.
const ToolLayerEntry* first_tool_of_cam_layer(int cam_layer) {
  const int last = std::min(layer_entry_count + tool_entry_count, tool_layer_capacity);
  for (int i = layer_entry_count; i < last; ++i) {
    if (tool_layer_table[static_cast<size_t>(i)].cam_layer == cam_layer) return &tool_layer_table[static_cast<size_t>(i)];
  }
  return nullptr;
}

// A circle of a hole tool's radius in a 3-D drawing is the outline of a hole: it is lowered to
// the depth, and its top is the depth above it.
void apply_hole_outline(const NeutralReaderState& st, Element& e, Point3& centre, Point3& start, Point3& end) {
  if (jobplan_hole_mode != 1 || st.dimension != 3) return;
  const ToolLayerEntry& entry = tool_layer_table[static_cast<size_t>(layer_index(e))];
  const ToolLayerEntry* tool = first_tool_of_cam_layer(entry.cam_layer);
  if (tool == nullptr || std::fabs(radius(e) - tool->tool_radius) >= same_point_tolerance ||
      op_hole_class(entry.operation) < 2) {
    return;
  }
  const double depth = std::fabs(st.z_depth);
  centre.z -= depth;
  start.z = centre.z;
  end.z = centre.z;
  set_top_or_depth(e, to_single(centre.z + depth));
}

Point3 tangent(const NeutralReaderState& st, const float* v) {
  return {v[0], v[1], st.dimension == 3 ? static_cast<double>(v[2]) : 0.0};
}

} // namespace

int read_arc_record(NeutralReaderState& st) {
  const int plane = read_curve_numbers(st, 3);
  if (plane == no_plane) return 0;
  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_arc, e);
  if (made <= 0) return made;
  if (plane >= 0 && settings.use_3d_shape != 0) set_plane_index(*e, static_cast<int16_t>(plane));
  const float* v = st.value_buffer.data() + st.dimension;
  Point3 centre = scaled_centre(st, *e);
  const double r = scaled(st, v[0]);
  set_radius(*e, r);
  set_direction(*e, 1);
  const double a1 = v[1] / degrees_per_radian;
  double a2 = v[2] / degrees_per_radian;
  order_arc_angles(a1, a2);
  if (a2 - a1 <= full_circle_tolerance || std::fabs(a2 - a1 - two_pi) <= full_circle_tolerance) {
    set_elem_kind(*e, kind_circle);
  }
  Point3 start{0.0, 0.0, centre.z};
  Point3 end{0.0, 0.0, centre.z};
  point_at_angle(centre, r, a1, start);
  point_at_angle(centre, r, a2, end);
  apply_hole_outline(st, *e, centre, start, end);
  set_center_point(*e, centre);
  set_start_point(*e, start);
  set_end_point(*e, end);
  return 0;
}

int read_ellipse_record(NeutralReaderState& st) {
  const int plane = read_curve_numbers(st, 5);
  if (plane == no_plane) return 0;
  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_ellipse, e);
  if (made <= 0) return made;
  if (plane >= 0 && settings.use_3d_shape != 0) set_plane_index(*e, static_cast<int16_t>(plane));
  const float* v = st.value_buffer.data() + st.dimension;
  const Point3 centre = scaled_centre(st, *e);
  set_center_point(*e, centre);
  set_axis_length_a(*e, scaled(st, v[0]));
  set_axis_length_b(*e, scaled(st, v[1]));
  set_axis_angle(*e, v[2] / degrees_per_radian);
  set_direction(*e, 1);
  const double a1 = v[3] / degrees_per_radian;
  double a2 = v[4] / degrees_per_radian;
  order_arc_angles(a1, a2);
  Point3 start{0.0, 0.0, centre.z};
  Point3 end{0.0, 0.0, centre.z};
  ellipse_point(*e, a1, start);
  ellipse_point(*e, a2, end);
  set_start_point(*e, start);
  set_end_point(*e, end);
  return 0;
}

int read_helix_record(NeutralReaderState& st) {
  const int plane = read_curve_numbers(st, 5);
  if (plane == no_plane || settings.use_3d_shape == 0) return 0;
  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_helix, e);
  if (made <= 0) return made;
  if (plane >= 0) set_plane_index(*e, static_cast<int16_t>(plane));
  const float* v = st.value_buffer.data() + st.dimension;
  const Point3 centre = scaled_centre(st, *e);
  const double r = scaled(st, v[0]);
  const double a0 = v[1] * radians_per_degree;
  const double sweep_degrees = v[2];
  const double pitch = scaled(st, v[3]);
  const double radius_change = scaled(st, v[4]);
  const double turns = std::fabs(sweep_degrees) / 360.0;
  const double a_end = angle_normalize(a0 + sweep_degrees * radians_per_degree);
  const double end_radius = std::max(radius_change * turns + r, smallest_helix_end_radius);
  set_center_point(*e, centre);
  set_start_point(*e, {centre.x + r * std::cos(a0), centre.y + r * std::sin(a0), centre.z});
  set_end_point(*e, {centre.x + end_radius * std::cos(a_end), centre.y + end_radius * std::sin(a_end),
                     centre.z + turns * pitch});
  set_direction(*e, sweep_degrees > 0.0 ? 1 : -1);
  set_sweep(*e, std::fabs(sweep_degrees * radians_per_degree));
  return 0;
}

int read_spline_record(NeutralReaderState& st) {
  std::string conditions;
  if (!read_name(st, 2, conditions)) return 0;
  const bool start_given = conditions.size() > 0 && conditions[0] == 'C';
  const bool end_given = conditions.size() > 1 && conditions[1] == 'C';
  const int tangents = (start_given ? 1 : 0) + (end_given ? 1 : 0);
  const int limit = spline_tuple_limit + tangents;
  const int dim = st.dimension;
  float* v = st.value_buffer.data();

  // Tuples past the limit are read into `spare` and only counted, up to one past the limit.
  float spare[3];
  int n = 0;
  bool finite = true;
  for (;;) {
    float* slot = n < limit ? v + n * dim : spare;
    if (read_numbers(st, slot, dim) < dim) break;
    if (n < limit) {
      finite = finite && all_finite(slot, dim);
      ++n;
    } else {
      n = limit + 1;
    }
  }
  if (n == 0 || n > limit || n <= tangents || !finite) return 0;

  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_spline, e);
  if (made <= 0) return made;
  uint16_t word = 0;
  int tuple = 0;
  if (start_given) {
    set_start_tangent(*e, tangent(st, v + dim * tuple++));
    word |= spline_start_tangent_bits;
  }
  if (end_given) {
    set_end_tangent(*e, tangent(st, v + dim * tuple++));
    word |= spline_end_tangent_bits;
  }
  const int points = n - tuple;
  const Point3 first = scaled_point(st, v + dim * tuple);
  Point3 last = first;
  for (; tuple < n; ++tuple) {
    last = scaled_point(st, v + dim * tuple);
    if (!element_append_node(*e, last)) return -1;
  }
  set_start_point(*e, first);
  set_end_point(*e, last);
  word = static_cast<uint16_t>(word | (points << 4));
  if (dim == 3) word |= spline_3d_bit;
  if (distance3(first, last) < same_point_tolerance) word |= spline_closed_bit;
  set_spline_word(*e, word);
  set_spline_tolerance(*e, spline_tolerance_value);
  return 0;
}

} // namespace translator
