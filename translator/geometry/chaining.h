// Chaining of one layer group: its elements ordered into contours whose members follow each
// other end to start, plane by plane.
#pragma once

#include "translator/geometry/contour_search.h"

namespace translator {

/// Orders element_table[first..last] (one tool layer) into contours. Plane stages: arcs and
/// ellipses, then lines, start contours in plane 0; arcs and ellipses in plane 1, plane 2 and
/// each further plane; with 3-D shape files lines in a plane made from two of them. Each contour
/// takes the elements of its first element's name that meet it, marks them `chained`, and is
/// closed and turned counter-clockwise when it ends. Elements that start no contour stay after
/// the contours in the order the search left them. Both search methods give the same table.
void chain_layer_group(int first, int last, SearchMethod method);

} // namespace translator
