/*
 * Converts between an ellipse's own axes and the plane its element lies in, and finds the
 * directions in which elements start and end. The stored axis lengths are full lengths, so
 * ellipse_point halves them before use. It turns by the axis angle and shifts by the centre, and
 * ellipse_frame undoes both in reverse order.
 */
#include "translator/geometry/element_geometry.h"

#include <cmath>

#include "translator/geometry/angles.h"

namespace translator {

void ellipse_point(const Element& ellipse, double t, Point3& out) {
  const Point3 c = center_point(ellipse);
  const double half_a = axis_length_a(ellipse) / 2.0;
  const double half_b = axis_length_b(ellipse) / 2.0;
  const double phi = axis_angle(ellipse);
  const double u = half_a * std::cos(t);
  const double v = half_b * std::sin(t);
  out.x = c.x + u * std::cos(phi) - v * std::sin(phi);
  out.y = c.y + u * std::sin(phi) + v * std::cos(phi);
}

Point3 ellipse_frame(const Element& ellipse, const Point3& p) {
  const Point3 c = center_point(ellipse);
  const double phi = axis_angle(ellipse);
  const double dx = p.x - c.x;
  const double dy = p.y - c.y;
  const double x = dx * std::cos(phi) + dy * std::sin(phi);
  const double y = -dx * std::sin(phi) + dy * std::cos(phi);
  return {x, y * axis_length_a(ellipse) / axis_length_b(ellipse), 0.0};
}

double tangent_direction(const Element& e, bool at_end) {
  const uint8_t kind = elem_kind(e);
  if (kind == kind_arc || kind == kind_circle) {
    const Point3 at = at_end ? end_point(e) : start_point(e);
    // With direction -1 and the start at angle 0 the sum is -pi / 2, which normalizes to 3 pi / 2.
    return angle_normalize(direction_angle(center_point(e), at) + direction(e) * (pi / 2.0));
  }
  return direction_angle(start_point(e), end_point(e));
}

} // namespace translator
