// The end of a contour built by chaining: closing it within the `connect_tolerance` setting and
// turning it counter-clockwise.
#pragma once

namespace translator {

/// Closes the contour element_table[first..last]: P is the first element's start_point (its
/// end_point for a point), Q the last element's end_point. Below 0.00005 apart it is closed;
/// within connect_tolerance, with neither end element a point or full circle, a line at either
/// end is snapped (the first one's start to Q, else the last one's end to P). A closed contour
/// whose total turning is negative is reversed.
void close_contour(int first, int last);
/// The total turning of the contour: the sweeps of its arcs with distinct ends, plus the turns
/// between consecutive elements (the turn from the last back to the first is not counted). Full
/// circles met get direction 1.
double total_turning(int first, int last);

} // namespace translator
