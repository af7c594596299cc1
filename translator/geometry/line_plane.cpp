#include "translator/geometry/line_plane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

// A line of the range in base-plane coordinates, with its unit direction when it has one.
struct BaseLine {
  int index = 0;
  Point3 start;
  Point3 end;
  Point3 direction;
  bool has_direction = false;
};

std::vector<BaseLine> lines_in_base_plane(int first, int last) {
  std::vector<BaseLine> lines;
  for (int i = first; i <= last; ++i) {
    const Element& e = *element_table[static_cast<size_t>(i)];
    if (elem_kind(e) != kind_line) continue;
    const int from = plane_index(e);
    BaseLine line;
    line.index = i;
    line.start = plane_to_plane(start_point(e), from, 0);
    line.end = plane_to_plane(end_point(e), from, 0);
    line.direction = vec_sub(line.end, line.start);
    line.has_direction = vec_normalize(line.direction) == 0;
    lines.push_back(line);
  }
  return lines;
}

// One end of a line, for the search by x.
struct LineEnd {
  double x;
  int line; // position in the list of lines
  bool is_end;
};

// The far end of the nearest line (other than `self`, not parallel to it) with an end within
// tolerance of self's end: the first such end at the least distance, a start before its end.
// Only ends whose x lies within the tolerance can be that near, so only those are measured.
bool far_end_of_neighbour(const std::vector<BaseLine>& lines, const std::vector<LineEnd>& by_x, size_t self,
                          Point3& far_end) {
  const double tolerance = settings.connect_tolerance;
  const Point3 meet = lines[self].end;
  // Room for the rounding of the distance, and for differences too small to square.
  const double reach = std::fabs(tolerance) * (1.0 + 1e-9) + 1e-150;
  const auto low = std::lower_bound(by_x.begin(), by_x.end(), meet.x - reach,
                                    [](const LineEnd& e, double x) { return e.x < x; });
  double best = not_applicable;
  size_t best_line = 0;
  bool best_is_end = false;
  bool found = false;
  for (auto it = low; it != by_x.end() && it->x <= meet.x + reach; ++it) {
    const size_t k = static_cast<size_t>(it->line);
    const BaseLine& other = lines[k];
    if (k == self || !other.has_direction || vec_parallel(lines[self].direction, other.direction) != 0) continue;
    const double d = distance3(it->is_end ? other.end : other.start, meet);
    if (!(d <= tolerance)) continue;
    const bool earlier = k < best_line || (k == best_line && !it->is_end && best_is_end);
    if (d < best || (found && d == best && earlier)) {
      best = d;
      best_line = k;
      best_is_end = it->is_end;
      found = true;
    }
  }
  if (found) far_end = best_is_end ? lines[best_line].start : lines[best_line].end;
  return found;
}

} // namespace

int plane_from_lines(int group_first, int first, int last) {
  const std::vector<BaseLine> lines = lines_in_base_plane(group_first, last);
  std::vector<LineEnd> by_x;
  for (size_t k = 0; k < lines.size(); ++k) {
    // An end whose x is not a number is at no distance from anything.
    if (!std::isnan(lines[k].start.x)) by_x.push_back({lines[k].start.x, static_cast<int>(k), false});
    if (!std::isnan(lines[k].end.x)) by_x.push_back({lines[k].end.x, static_cast<int>(k), true});
  }
  std::sort(by_x.begin(), by_x.end(), [](const LineEnd& a, const LineEnd& b) { return a.x < b.x; });
  for (size_t k = 0; k < lines.size(); ++k) {
    Point3 far_end;
    if (lines[k].index < first || !lines[k].has_direction || !far_end_of_neighbour(lines, by_x, k, far_end)) continue;
    if (distance2(lines[k].start, far_end) <= same_point_tolerance) continue;
    return plane_from_three_points(lines[k].end, lines[k].start, far_end);
  }
  return -1;
}

} // namespace translator
