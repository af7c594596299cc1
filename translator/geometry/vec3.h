// Points and vectors of three doubles, the coordinates of every element, and the distances
// between them. A result is returned by value, so it may replace one of its inputs.
#pragma once

#include "translator/core/not_given.h"

namespace translator {

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr double shortest_normalizable = 2.5e-9;
constexpr double same_point_tolerance = 0.00005; // same point, height, circle; parallel test

inline bool operator==(const Point3& a, const Point3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

/// a - b.
Point3 vec_sub(const Point3& a, const Point3& b);
/// a + b.
inline Point3 vec_add(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
/// s * v.
Point3 vec_scale(const Point3& v, double s);
/// a x b.
Point3 vec_cross(const Point3& a, const Point3& b);
/// a . b.
double vec_dot(const Point3& a, const Point3& b);
/// |v|.
double vec_length(const Point3& v);
/// Scales v to unit length: 0, or -1 (v unchanged) when |v| < 2.5e-9.
int vec_normalize(Point3& v);
/// For unit vectors: +1 or -1 (the sign of a . b) when ||a . b| - 1| < 0.00005, else 0.
int vec_parallel(const Point3& a, const Point3& b);
/// Distance of p from the line through a and b (a != b).
double point_line_distance(const Point3& p, const Point3& a, const Point3& b);
/// 3-D Euclidean distance.
double distance3(const Point3& p, const Point3& q);
/// Distance of the x, y parts.
double distance2(const Point3& p, const Point3& q);
/// |p.x - q.x| + |p.y - q.y|.
double manhattan2(const Point3& p, const Point3& q);

} // namespace translator
