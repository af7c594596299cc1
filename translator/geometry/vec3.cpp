/*
 * Works on points component by component, with lengths and 3-D distances built on vec_dot and
 * vec_sub; distance2 and manhattan2 ignore z.
 */
#include "translator/geometry/vec3.h"

#include <cmath>

namespace translator {

Point3 vec_sub(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Point3 vec_scale(const Point3& v, double s) { return {s * v.x, s * v.y, s * v.z}; }

Point3 vec_cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double vec_dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double vec_length(const Point3& v) { return std::sqrt(vec_dot(v, v)); }

int vec_normalize(Point3& v) {
  const double length = vec_length(v);
  if (!(length >= shortest_normalizable)) return -1; // also refuses NaN lengths
  v = {v.x / length, v.y / length, v.z / length};
  return 0;
}

int vec_parallel(const Point3& a, const Point3& b) {
  const double d = vec_dot(a, b);
  // The tolerance applies to the cosine: 1 - cos below 0.00005 accepts angles up to about 0.01
  // radian, or 0.57 degrees, which holds only while both inputs have unit length.
  if (std::fabs(std::fabs(d) - 1.0) < same_point_tolerance) return d < 0.0 ? -1 : 1;
  return 0;
}

double point_line_distance(const Point3& p, const Point3& a, const Point3& b) {
  const Point3 ap = vec_sub(p, a);
  const Point3 ab = vec_sub(b, a);
  // Projects ap on the line and takes the rest by Pythagoras: p (3,4,0) with a at the origin and b
  // (10,0,0) gives along 3, square 25 - 9 = 16 and distance 4.
  const double along = vec_dot(ap, ab) / vec_length(ab);
  const double square = vec_dot(ap, ap) - along * along;
  return square > 0.0 ? std::sqrt(square) : 0.0; // rounding may push a point on the line below 0
}

double distance3(const Point3& p, const Point3& q) { return vec_length(vec_sub(p, q)); }

double distance2(const Point3& p, const Point3& q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy);
}

double manhattan2(const Point3& p, const Point3& q) {
  return std::fabs(p.x - q.x) + std::fabs(p.y - q.y);
}

} // namespace translator
