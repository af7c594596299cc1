// Angles and circle tests. Angles are radians; directions lie in [0, 2 pi).
#pragma once

#include "translator/geometry/vec3.h"

namespace translator {

constexpr double tiny_arc_tolerance = 0.001; // angle tolerance of arcs with a tiny radius

/// atan2(q.y - p.y, q.x - p.x), plus 2 pi when negative.
double direction_angle(const Point3& p, const Point3& q);
/// a brought into [0, 2 pi); an infinite or undefined angle gives 0.
double angle_normalize(double a);
/// a_end - a_start (a_start - a_end when direction is -1), plus 2 pi when not positive.
double arc_sweep(double a_start, double a_end, int direction);
/// Sets x and y of `out` to c + r (cos a, sin a); out.z is left as it was.
void point_at_angle(const Point3& c, double r, double a, Point3& out);
/// Whether p's direction from the centre lies within the arc's sweep (with a tolerance).
bool on_arc(const Point3& centre, const Point3& start, const Point3& end, int direction,
            double radius, const Point3& p);
/// The angle opposite side a of a triangle with sides a, b, c; false when there is none.
bool circle_intersection_angle(double a, double b, double c, double& angle);

} // namespace translator
