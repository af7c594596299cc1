// Turning elements and contours of the element table round, so that they run from their old
// end to their old start.
#pragma once

namespace translator {

/// Reverses the element at index of element_table: lines swap their ends; arcs, full circles
/// and ellipses also negate `direction`; polylines run their vertices backwards; splines swap
/// their ends and tangents (negated), their tangent bits 2 and 3, and reverse their points.
/// Points and the other kinds stay as they are.
void reverse_element(int index);
/// Reverses the contour [first, last]: the `chained` bits of its end elements are exchanged,
/// then the elements are swapped pairwise from the outside in, each one reversed.
void reverse_contour(int first, int last);

} // namespace translator
