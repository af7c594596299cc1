// Folding automatic planes into equivalent planes at the end of a read, so that elements of
// the same orientation share one reference plane.
#pragma once

#include "translator/geometry/element.h"

namespace translator {

/// End-of-read step 1: every automatic plane (name beginning "AUTO", index 3 or more) is folded
/// into the first earlier VIEW plane with a parallel or opposite normal, else into the first
/// earlier plane with the same normal. Planes 0 to 2 are never folded away.
void merge_auto_planes();
/// Moves the elements of plane `source` into plane `target` (target < source), renumbers the
/// elements of later planes and takes plane `source` out of the table.
void merge_plane(int target, int source);
/// Re-expresses the element's points, directions and Z values from plane a's frame in plane b's
/// and sets its plane to b; arcs on an opposite plane change direction.
void move_element_to_plane(Element& e, int a, int b);

} // namespace translator
