/*
 * Turns nine floats into a plane at the origin, taking the plane count first because it serves
 * both as name suffix and as the index a new plane must get.
 */
#include "translator/import/auto_plane.h"

#include <string>

#include "translator/geometry/plane_table.h"

namespace translator {

int make_auto_plane(const float* axes) {
  const int count = plane_count();
  PlaneTransform t;
  for (int row = 0; row < 3; ++row) {
    t.rows[static_cast<size_t>(row)] = {axes[3 * row], axes[3 * row + 1], axes[3 * row + 2]};
  }
  t.origin = {0.0, 0.0, 0.0};
  const int index = find_or_add_plane("AUTO" + std::to_string(count), t, false);
  return index == count ? index : 0;
}

} // namespace translator
