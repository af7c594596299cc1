#include "translator/shell/geometry_steps.h"

#include "translator/geometry/break_polylines.h"
#include "translator/geometry/remove_empty_lines.h"
#include "translator/shell/conversion_settings.h"

namespace translator {

// The order is fixed: null lines go first so that nothing chains to them; sorting and the
// contour repairs (sort_elements unless no_sort is set, close_and_snap, close_corners,
// bridge_mesh_lines, whose failure ends the run without a shape file) come between the two
// steps below; polylines are broken into lines last, for 2-D shape files only.
void run_geometry_steps() {
  remove_empty_lines();
  if (settings.use_3d_shape == 0) break_polylines();
}

} // namespace translator
