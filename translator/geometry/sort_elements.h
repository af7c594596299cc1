// Sorting and chaining of the element table after a drawing was read: the order in which the
// shape file hands the geometry to the CAM system.
#pragma once

#include "translator/geometry/contour_search.h"

namespace translator {

/// Sorts element_table by tool layer, then orders each layer group into contours (see
/// chain_layer_group); the plain search gives the same table as the grid, only slower.
void sort_elements(SearchMethod method = SearchMethod::grid);

} // namespace translator
