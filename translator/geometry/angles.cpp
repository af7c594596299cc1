/*
 * Converts between points and directions in the xy plane and tests directions against arcs and
 * triangles. The functions share no state and ignore z. on_arc takes its angles from
 * direction_angle.
 */
#include "translator/geometry/angles.h"

#include <cmath>

namespace translator {

double direction_angle(const Point3& p, const Point3& q) {
  const double a = std::atan2(q.y - p.y, q.x - p.x);
  return a < 0.0 ? a + two_pi : a;
}

double angle_normalize(double a) {
  if (!std::isfinite(a)) return 0.0;
  // The remainder first: stepping by 2 pi would never end for a huge angle, whose spacing of
  // representable values exceeds 2 pi.
  if (a >= two_pi || a < -two_pi) a = std::fmod(a, two_pi);
  if (a < 0.0) a += two_pi;
  // A tiny negative angle plus 2 pi rounds to 2 pi itself, which is the direction 0.
  return a >= two_pi ? 0.0 : a;
}

double arc_sweep(double a_start, double a_end, int direction) {
  double s = direction == -1 ? a_start - a_end : a_end - a_start;
  // Equal angles give a full turn, not zero. From 3 pi/2 to pi/2 counter-clockwise, -pi becomes
  // pi.
  if (s <= 0.0) s += two_pi;
  return s;
}

void point_at_angle(const Point3& c, double r, double a, Point3& out) {
  out.x = c.x + r * std::cos(a);
  out.y = c.y + r * std::sin(a);
}

bool on_arc(const Point3& centre, const Point3& start, const Point3& end, int direction,
            double radius, const Point3& p) {
  const double a_s = direction_angle(centre, start);
  const double a_e = direction_angle(centre, end);
  const double a_p = direction_angle(centre, p);
  double s = a_e - a_s;
  double q = a_p - a_s;
  const double t = radius > same_point_tolerance ? same_point_tolerance / radius : tiny_arc_tolerance;
  if (t > s) s += two_pi;
  if (t > q) q += two_pi;
  // A clockwise arc covers what the counter-clockwise sweep s leaves out: from 90 to 0 degrees s
  // becomes 270, and a point at 45 has q = 315, so it is on the arc.
  return direction >= 0 ? q < s + t : q > s - t;
}

bool circle_intersection_angle(double a, double b, double c, double& angle) {
  constexpr double side_tolerance = 0.000025;
  const double s = (a + b + c) / 2.0;
  if (std::fabs(s) < same_point_tolerance) return false;
  if (std::fabs(s - a) < side_tolerance) {
    angle = pi;
    return true;
  }
  if (std::fabs(s - b) < side_tolerance || std::fabs(s - c) < side_tolerance) {
    angle = 0.0;
    return true;
  }
  // Half-angle formula: sides 5, 4, 3 give s = 6 and square = 1, so the angle is 2 atan2(1, 1) =
  // pi/2.
  const double square = (s - a) * (s - b) * (s - c) / s;
  if (square < 0.0) return false;
  angle = 2.0 * std::atan2(std::sqrt(square), s - a);
  return true;
}

} // namespace translator
