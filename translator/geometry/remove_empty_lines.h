// Contour repair: dropping lines of no length before the drawing is sorted and chained.
#pragma once

namespace translator {

/// Removes and releases every line of element_table, except the table's last element, whose
/// squared 3-D length is below 2.5e-9; the other elements keep their order.
void remove_empty_lines();

} // namespace translator
