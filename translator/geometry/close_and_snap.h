// Contour repair after sorting: closed arcs become full circles, neighbouring ends are snapped.
#pragma once

namespace translator {

/// For each element of element_table in order: an arc or full circle whose ends are no farther
/// apart than connect_tolerance becomes a full circle (end_point = start_point). Then, when the
/// next element has the same tool layer and its start (a point's end) lies within
/// connect_tolerance of this element's end, neither is a point and this one is no full circle:
/// a next line or polyline starts at this end; else, unless the next is a full circle, this line
/// or polyline ends at the next start.
void close_and_snap();

} // namespace translator
