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

// When the plane cannot be added, a plane that already has exactly these axes (and the origin 0)
// carries the record instead, so the element is kept with the same coordinates rather than
// lost. Returns its index, or no_auto_plane when there is none.
int existing_plane_with(const PlaneTransform& wanted) {
  PlaneTransform unit = wanted;
  for (Point3& row : unit.rows)
    if (vec_normalize(row) != 0) return no_auto_plane;
  for (int i = 0; i < plane_count(); ++i) {
    const PlaneTransform t = plane_transform_of(i);
    if (same_point(t.origin, unit.origin) && same_point(t.rows[0], unit.rows[0]) &&
        same_point(t.rows[1], unit.rows[1]) && same_point(t.rows[2], unit.rows[2]))
      return i;
  }
  return no_auto_plane;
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
  if (index == count) return index;
  const int existing = existing_plane_with(t);
  if (existing != no_auto_plane || index < 0) return existing;
  // The name was in use by another plane: a plane of a free automatic name, room allowing.
  for (Point3& row : t.rows) vec_normalize(row);
  const int added = add_unique_plane(t, 0);
  return added >= 0 ? added : no_auto_plane;
}

} // namespace translator
