#include "translator/geometry/line_plane.h"

#include <cstddef>

#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/shell/conversion_settings.h"

namespace translator {

namespace {

struct BaseLine {
  Point3 start;
  Point3 end;
};

BaseLine in_base_plane(const Element& line) {
  const int from = plane_index(line);
  return {plane_to_plane(start_point(line), from, 0), plane_to_plane(end_point(line), from, 0)};
}

bool unit_direction(const BaseLine& line, Point3& direction) {
  direction = vec_sub(line.end, line.start);
  return vec_normalize(direction) == 0;
}

// The far end of the nearest line of the range (other than `self`, not parallel to it) with an
// end within tolerance of `meet`; false when there is none.
bool far_end_of_neighbour(int first, int last, int self, const Point3& meet, const Point3& self_direction,
                          Point3& far_end) {
  const double tolerance = settings.connect_tolerance;
  double best = unset_coordinate;
  bool found = false;
  for (int k = first; k <= last; ++k) {
    const Element& e = *element_table[static_cast<size_t>(k)];
    if (k == self || elem_kind(e) != kind_line) continue;
    const BaseLine other = in_base_plane(e);
    Point3 other_direction;
    if (!unit_direction(other, other_direction) || vec_parallel(self_direction, other_direction) != 0) continue;
    const double at_start = distance3(other.start, meet);
    const double at_end = distance3(other.end, meet);
    if (at_start <= tolerance && at_start < best) {
      best = at_start;
      far_end = other.end;
      found = true;
    }
    if (at_end <= tolerance && at_end < best) {
      best = at_end;
      far_end = other.start;
      found = true;
    }
  }
  return found;
}

} // namespace

int plane_from_lines(int first, int last) {
  for (int i = first; i <= last; ++i) {
    const Element& e = *element_table[static_cast<size_t>(i)];
    if (elem_kind(e) != kind_line) continue;
    const BaseLine line = in_base_plane(e);
    Point3 direction;
    Point3 far_end;
    if (!unit_direction(line, direction) || !far_end_of_neighbour(first, last, i, line.end, direction, far_end)) {
      continue;
    }
    if (distance2(line.start, far_end) <= same_point_tolerance) continue;
    return plane_from_three_points(line.end, line.start, far_end);
  }
  return -1;
}

} // namespace translator
