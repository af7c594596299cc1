/*
 * Works on transforms whose rows are the images of the local axes, so applying one sums the rows
 * weighted by the local coordinates. Composition and inversion are built on xform_rotate. The
 * transpose used by xform_invert and xform_unrotate undoes a rotation just when the rows are
 * orthonormal, which is not checked here.
 */
#include "translator/geometry/plane_transform.h"

#include <cmath>

namespace translator {

Point3 xform_apply(const PlaneTransform& t, const Point3& p, bool* z_unset) {
  const bool unset = p.z >= not_applicable;
  // Written in both cases, so a caller need not clear the flag first.
  if (z_unset != nullptr) *z_unset = unset;
  const double z = unset ? 0.0 : p.z;
  return {p.x * t.rows[0].x + p.y * t.rows[1].x + z * t.rows[2].x + t.origin.x,
          p.x * t.rows[0].y + p.y * t.rows[1].y + z * t.rows[2].y + t.origin.y,
          p.x * t.rows[0].z + p.y * t.rows[1].z + z * t.rows[2].z + t.origin.z};
}

Point3 xform_rotate(const PlaneTransform& t, const Point3& v) {
  return {v.x * t.rows[0].x + v.y * t.rows[1].x + v.z * t.rows[2].x,
          v.x * t.rows[0].y + v.y * t.rows[1].y + v.z * t.rows[2].y,
          v.x * t.rows[0].z + v.y * t.rows[1].z + v.z * t.rows[2].z};
}

Point3 xform_unrotate(const PlaneTransform& t, const Point3& v) {
  return {vec_dot(t.rows[0], v), vec_dot(t.rows[1], v), vec_dot(t.rows[2], v)};
}

PlaneTransform xform_compose(const PlaneTransform& m, const PlaneTransform& n) {
  PlaneTransform c;
  for (int i = 0; i < 3; ++i) c.rows[i] = xform_rotate(m, n.rows[i]);
  // The origin of n is a point and takes m's shift as well; the axis rows are directions and are
  // just turned.
  c.origin = vec_add(xform_rotate(m, n.origin), m.origin);
  return c;
}

PlaneTransform xform_invert(const PlaneTransform& t) {
  PlaneTransform inv;
  inv.rows[0] = {t.rows[0].x, t.rows[1].x, t.rows[2].x};
  inv.rows[1] = {t.rows[0].y, t.rows[1].y, t.rows[2].y};
  inv.rows[2] = {t.rows[0].z, t.rows[1].z, t.rows[2].z};
  // Needs the transposed rows set above: the old origin must land on zero, so it is turned back
  // and negated.
  inv.origin = vec_scale(xform_rotate(inv, t.origin), -1.0);
  return inv;
}

// Turns by A about z first, then tilts by B about x.
PlaneTransform rotation_from_angles(double a, double b) {
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  PlaneTransform t;
  t.rows[0] = {ca, cb * sa, sb * sa};
  t.rows[1] = {-sa, cb * ca, sb * ca};
  t.rows[2] = {0.0, -sb, cb};
  return t;
}

PlaneTransform rotation_about_z(double a) {
  PlaneTransform t;
  t.rows[0] = {std::cos(a), std::sin(a), 0.0};
  t.rows[1] = {-std::sin(a), std::cos(a), 0.0};
  return t;
}

PlanarMap planar_map(const PlaneTransform& base, const PlaneTransform& t) {
  // A dot product with these columns gives the x or y that base would give a direction, without
  // working out its z.
  const Point3 column0{base.rows[0].x, base.rows[1].x, base.rows[2].x};
  const Point3 column1{base.rows[0].y, base.rows[1].y, base.rows[2].y};
  PlanarMap map{};
  for (int i = 0; i < 3; ++i) {
    map[2 * i] = vec_dot(t.rows[i], column0);
    map[2 * i + 1] = vec_dot(t.rows[i], column1);
  }
  map[6] = vec_dot(t.origin, column0) + base.origin.x;
  map[7] = vec_dot(t.origin, column1) + base.origin.y;
  return map;
}

} // namespace translator
