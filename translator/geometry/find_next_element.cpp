#include "translator/geometry/find_next_element.h"

#include <cstddef>

#include "translator/geometry/element_store.h"
#include "translator/geometry/in_plane.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

// The square that a point must lie in (bounds included) to be worth measuring.
struct SearchBox {
  double x_low = -not_applicable;
  double x_high = not_applicable;
  double y_low = -not_applicable;
  double y_high = not_applicable;

  bool holds(const Point3& p) const { return p.x >= x_low && p.x <= x_high && p.y >= y_low && p.y <= y_high; }
  void centre_on(const Point3& c, double half_side) {
    x_low = c.x - half_side;
    x_high = c.x + half_side;
    y_low = c.y - half_side;
    y_high = c.y + half_side;
  }
};

} // namespace

NextElement find_next_element(int plane, int first, int last, const Point3& current) {
  const double tolerance = settings.connect_tolerance;
  NextElement found;
  double best = not_applicable;
  SearchBox box;
  // One end of element k; true when it meets the current point and the search is over.
  const auto consider = [&](const Point3& p, int k, int nearest, int meets) {
    if (!box.holds(p)) return false;
    const double d = distance3(p, current);
    if (!(d < best)) return false; // also when d is not a number
    best = d;
    found = {k, nearest};
    if (d <= tolerance) {
      found.match = meets;
      return true;
    }
    box.centre_on(current, best);
    return false;
  };
  for (int k = first; k <= last; ++k) {
    Element& e = *element_table[static_cast<size_t>(k)];
    if (!element_in_plane(e, plane) || elem_kind(e) == kind_point) continue;
    if (consider(start_point(e), k, match_start, match_start_meets)) break;
    if (consider(end_point(e), k, match_end, match_end_meets)) break;
  }
  return found;
}

} // namespace translator
