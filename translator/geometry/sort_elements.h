// Sorting and chaining of the element table after a drawing was read: the order in which the
// shape file hands the geometry to the CAM system.
#pragma once

namespace translator {

/// Sorts element_table by tool layer, then orders each layer group into contours (see
/// chain_layer_group).
void sort_elements();

} // namespace translator
