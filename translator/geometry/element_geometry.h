// Geometry of single elements: points of an ellipse, the ellipse's circle frame, and the tangent
// directions at an element's ends.
#pragma once

#include "translator/geometry/element.h"

namespace translator {

/// Sets x and y of `out` to the ellipse point at parameter t; out.z is left as it was.
void ellipse_point(const Element& ellipse, double t, Point3& out);
/// p relative to the ellipse's centre, turned by -axis_angle, its y scaled by a / b, z 0: the
/// point in the frame where the ellipse is a circle of radius a / 2.
Point3 ellipse_frame(const Element& ellipse, const Point3& p);
/// Tangent direction in [0, 2 pi) at the element's start (at_end false) or end: for arcs the
/// radius direction turned by direction x pi / 2, for other kinds the chord direction.
double tangent_direction(const Element& e, bool at_end);

} // namespace translator
