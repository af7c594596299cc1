// The plane state of elements while a layer group is chained: the `sort_marks` of the elements
// still to be ordered say whether an element lies in the plane being tried (1), may lie in it
// and has to be tested (2), or takes no part (0).
#pragma once

#include "translator/geometry/element.h"

namespace translator {

/// Marks element_table[first..last] for the plane: arcs and ellipses already in it 1, other
/// arcs and ellipses and all lines 2, every other kind 0.
void mark_for_plane(int first, int last, int plane);
/// Whether the element lies in the plane, by its marks. Marked 2, it is tested: a line whose
/// ends carried into the plane differ in z by at most 0.00005, or an arc or ellipse whose plane
/// normal is parallel or opposite to the plane's, is carried into the plane (points, plane index,
/// direction when opposite, an ellipse's axis angle) and marked 1.
bool element_in_plane(Element& e, int plane);

} // namespace translator
