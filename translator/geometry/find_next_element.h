// The search for the element that continues a contour: the nearest end of an element in the
// plane being tried, ending early at the first one that meets the current point within the
// `connect_tolerance` setting.
#pragma once

#include "translator/geometry/vec3.h"

namespace translator {

constexpr int match_start = 0;      // nearest by its start_point
constexpr int match_end = 1;        // nearest by its end_point
constexpr int match_start_meets = 2; // its start_point within connect_tolerance
constexpr int match_end_meets = 3;   // its end_point within connect_tolerance

struct NextElement {
  int index = -1; // -1: no candidate
  int match = match_start;
};

/// Searches element_table[first..last] in order for the element in the plane (tested as
/// element_in_plane does, carrying it there) other than a point whose start_point or end_point
/// lies nearest to `current`. Ties keep the earlier find, a start_point before its own end_point.
NextElement find_next_element(int plane, int first, int last, const Point3& current);

} // namespace translator
