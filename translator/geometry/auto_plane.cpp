#include "translator/geometry/auto_plane.h"

#include <cmath>
#include <string>

#include "translator/geometry/plane_table.h"

namespace translator {

namespace {


bool same_point(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) < same_point_tolerance && std::fabs(a.y - b.y) < same_point_tolerance &&
         std::fabs(a.z - b.z) < same_point_tolerance;
}

// With the plane table full, a plane that already has exactly these axes (and the origin 0)
// carries the record instead, so the element is kept with the same coordinates rather than
// lost. Returns its index, or 0 when there is none.
int existing_plane_with(const PlaneTransform& wanted) {
  PlaneTransform unit = wanted;
  for (Point3& row : unit.rows)
    if (vec_normalize(row) != 0) return 0;
  for (int i = 0; i < plane_count(); ++i) {
    const PlaneTransform t = plane_transform_of(i);
    if (same_point(t.origin, unit.origin) && same_point(t.rows[0], unit.rows[0]) &&
        same_point(t.rows[1], unit.rows[1]) && same_point(t.rows[2], unit.rows[2]))
      return i;
  }
  return 0;
}

} // namespace

int make_auto_plane(const float* axes) {
  const int count = plane_count();
  PlaneTransform t;
  for (int row = 0; row < 3; ++row) {
    t.rows[static_cast<size_t>(row)] = {axes[3 * row], axes[3 * row + 1], axes[3 * row + 2]};
  }
  t.origin = {0.0, 0.0, 0.0};
  const int index = find_or_add_plane("AUTO" + std::to_string(count), t, false);
  if (index < 0) return existing_plane_with(t);
  return index == count ? index : 0;
}

} // namespace translator
