#include "translator/geometry/geometry_steps.h"

#include "translator/geometry/break_polylines.h"
#include "translator/geometry/bridge_mesh_lines.h"
#include "translator/geometry/close_and_snap.h"
#include "translator/geometry/close_corners.h"
#include "translator/geometry/remove_empty_lines.h"
#include "translator/geometry/sort_elements.h"
#include "translator/core/conversion_settings.h"

namespace translator {

// The order is fixed: null lines go first so that nothing chains to them; sorting (unless
// no_sort is set) makes the contours that the repairs close; polylines are broken into lines
// last, for 2-D shape files only.
bool run_geometry_steps() {
  remove_empty_lines();
  if (settings.no_sort == 0) sort_elements();
  close_and_snap();
  close_corners();
  if (!bridge_mesh_lines()) return false;
  if (settings.use_3d_shape == 0) break_polylines();
  return true;
}

} // namespace translator
