// Rigid plane transforms: the three axis rows of a plane (unit vectors in base-plane
// coordinates; the third row is the plane's normal) and its origin. Applying a transform to a
// local point p gives p.x * row0 + p.y * row1 + p.z * row2 + origin.
//
// A point whose z is at or above 1.0e6 has no z: it is transformed as if z were 0, and the
// optional `z_unset` flag tells the caller so that it can keep such points flat.
#pragma once

#include <array>

#include "translator/geometry/vec3.h"

namespace translator {

struct PlaneTransform {
  std::array<Point3, 3> rows{Point3{1, 0, 0}, Point3{0, 1, 0}, Point3{0, 0, 1}};
  Point3 origin{};
};

// The x and y in the base plane of each of the three local axes, then of the origin.
using PlanarMap = std::array<double, 8>;

/// T applied to a local point (rows and origin); z at or above 1.0e6 counts as 0.
Point3 xform_apply(const PlaneTransform& t, const Point3& p, bool* z_unset = nullptr);
/// T's rows applied to a direction (no origin).
Point3 xform_rotate(const PlaneTransform& t, const Point3& v);
/// A base direction expressed in the plane: (row0 . v, row1 . v, row2 . v).
Point3 xform_unrotate(const PlaneTransform& t, const Point3& v);
/// The transform p -> m(n(p)).
PlaneTransform xform_compose(const PlaneTransform& m, const PlaneTransform& n);
/// The inverse of a rigid transform: rows transposed, origin carried back.
PlaneTransform xform_invert(const PlaneTransform& t);
/// Rows (cos A, cos B sin A, sin B sin A), (-sin A, cos B cos A, sin B cos A), (0, -sin B, cos B).
PlaneTransform rotation_from_angles(double a, double b);
/// The identity turned by A about z.
PlaneTransform rotation_about_z(double a);
/// The planar map of T relative to the base transform.
PlanarMap planar_map(const PlaneTransform& base, const PlaneTransform& t);

} // namespace translator
