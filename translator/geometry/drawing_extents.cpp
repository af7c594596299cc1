#include "translator/geometry/drawing_extents.h"

#include <algorithm>
#include <cmath>

#include "translator/geometry/angles.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/conversion_settings.h"

namespace translator {

std::array<double, 6> drawing_extents{};

namespace {

constexpr double margin = 0.05;
constexpr int circle_steps = 5;

struct Box {
  double x_min, y_min, x_max, y_max, z_min, z_max;
};

// Points of an element's plane in base-plane coordinates (3-D runs), else as they stand.
Point3 base_point(const Element& e, const Point3& p) {
  if (settings.use_3d_shape != 0 && plane_index(e) != 0) return plane_to_plane(p, plane_index(e), 0);
  return p;
}

void extend(Box& box, const Element& e, const Point3& local) {
  const Point3 p = base_point(e, local);
  box.x_min = std::min(box.x_min, p.x);
  box.y_min = std::min(box.y_min, p.y);
  box.x_max = std::max(box.x_max, p.x);
  box.y_max = std::max(box.y_max, p.y);
  box.z_min = std::min(box.z_min, p.z);
  box.z_max = std::max(box.z_max, p.z);
}

void extend_nodes(Box& box, const Element& e) {
  const int count = node_count(e);
  for (int i = 0; i < count; ++i) extend(box, e, node_point(e, i));
}

// True when no point of the circle about c can widen the box: the box holds c's Z and the
// square of half-side |r| about c as the arithmetic rounds it. Rounding is monotonic and
// |cos|, |sin| <= 1, so every c.x + r * cos(t) lies between the rounded c.x - |r| and c.x + |r|
// (likewise in y); a value not a number never passes these comparisons.
bool circle_inside(const Box& box, const Point3& c, double r) {
  const double half = std::fabs(r);
  return box.x_min <= c.x - half && box.x_max >= c.x + half && box.y_min <= c.y - half &&
         box.y_max >= c.y + half && box.z_min <= c.z && box.z_max >= c.z;
}

// Six points of the circle about the centre, spread over the element's sweep. A circle that the
// box already holds is skipped: its points would leave the box as it is. Points of planes
// other than the base plane of a 3-D run are carried into it first, so those are always taken.
void extend_circle(Box& box, const Element& e, double r) {
  const Point3 c = center_point(e);
  if ((settings.use_3d_shape == 0 || plane_index(e) == 0) && circle_inside(box, c, r)) return;
  double a1 = direction_angle(c, start_point(e));
  double a2 = direction_angle(c, end_point(e));
  if (direction(e) != 1) std::swap(a1, a2);
  if (a2 - a1 < tiny_arc_tolerance) a2 += two_pi;
  for (int k = 0; k <= circle_steps; ++k) {
    const double t = a1 + k * (a2 - a1) / circle_steps;
    extend(box, e, {c.x + r * std::cos(t), c.y + r * std::sin(t), c.z});
  }
}

Point3 reference_point(const Element& e) {
  switch (elem_kind(e)) {
    case kind_point: return end_point(e);
    case kind_line:
    case kind_polyline:
    case kind_spline:
    case kind_spline_33:
    case kind_spline_34: return start_point(e);
    default: return center_point(e); // centre, or repeat_step of a pattern instance
  }
}

void extend_element(Box& box, const Element& e) {
  switch (elem_kind(e)) {
    case kind_point:
    case kind_pattern:
      extend(box, e, end_point(e));
      break;
    case kind_line:
      extend(box, e, start_point(e));
      extend(box, e, end_point(e));
      break;
    case kind_helix:
      extend(box, e, center_point(e));
      extend(box, e, start_point(e));
      extend(box, e, end_point(e));
      break;
    case kind_polyline:
      extend(box, e, start_point(e));
      extend(box, e, end_point(e));
      extend_nodes(box, e);
      break;
    case kind_spline:
    case kind_spline_33:
    case kind_spline_34:
      extend_nodes(box, e);
      break;
    case kind_arc:
    case kind_circle:
      extend_circle(box, e, radius(e));
      break;
    case kind_ellipse:
      extend_circle(box, e, axis_length_a(e));
      break;
    default: // other shape kinds add no points
      break;
  }
}

} // namespace

void compute_drawing_extents() {
  if (element_count == 0) return;
  const Element& first = *element_table[0];
  const Point3 start = base_point(first, reference_point(first));
  Box box{start.x, start.y, start.x, start.y, start.z, start.z};
  for (int i = element_count - 1; i >= 0; --i) extend_element(box, *element_table[static_cast<size_t>(i)]);
  const double x_margin = margin * (box.x_max - box.x_min);
  const double y_margin = margin * (box.y_max - box.y_min);
  drawing_extents = {box.x_min - x_margin, box.y_min - y_margin, box.x_max + x_margin,
                     box.y_max + y_margin, box.z_min, box.z_max};
}

} // namespace translator
