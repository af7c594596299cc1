/*
 * Finishes a contour in two steps: decide whether its ends meet, moving a line's end if needed,
 * then sum the turning and reverse the contour when the sum is negative. The sum relies on tangent
 * directions at the element ends, so the snap comes first.
 */
#include "translator/geometry/close_contour.h"

#include <cstddef>
#include <cmath>

#include "translator/geometry/element_geometry.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/reverse_element.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

constexpr double turn_limit = -(pi - 0.001); // a turn below it counts as turning the other way

Element& at(int index) { return *element_table[static_cast<size_t>(index)]; }

bool point_or_circle(const Element& e) { return elem_kind(e) == kind_point || elem_kind(e) == kind_circle; }

double arc_turning(const Element& arc) {
  double sweep = tangent_direction(arc, true) - tangent_direction(arc, false);
  const int dir = direction(arc);
  // The tangent difference is ambiguous by a full turn, so the direction picks the sign: a
  // clockwise arc with difference pi/2 has turned -3 pi/2.
  if (dir < 0 && sweep >= 0.0) sweep -= two_pi;
  if (dir > 0 && sweep <= 0.0) sweep += two_pi;
  return std::fabs(sweep) * dir;
}

double corner_turn(const Element& from, const Element& to) {
  double turn = tangent_direction(to, false) - tangent_direction(from, true);
  if (turn > pi) turn -= two_pi;
  if (turn <= -pi) turn += two_pi;
  // A near reversal could round to either sign; this makes it count as counter-clockwise, so
  // -3.1412 becomes about 3.1420.
  if (turn < turn_limit) turn += two_pi;
  return turn;
}

} // namespace

double total_turning(int first, int last) {
  double total = 0.0;
  for (int i = first; i <= last; ++i) {
    Element& e = at(i);
    if (elem_kind(e) == kind_circle) set_direction(e, 1);
    if (elem_kind(e) == kind_arc && distance2(start_point(e), end_point(e)) > same_point_tolerance) {
      total += arc_turning(e);
    }
    // A counter-clockwise square sums to three corners of pi/2, clockwise to -3 pi/2; the caller
    // uses only the sign.
    if (i < last) total += corner_turn(e, at(i + 1));
  }
  return total;
}

void close_contour(int first, int last) {
  Element& head = at(first);
  Element& tail = at(last);
  const Point3 p = elem_kind(head) == kind_point ? end_point(head) : start_point(head);
  const Point3 q = end_point(tail);
  const double gap = distance3(p, q);
  bool closed = gap < same_point_tolerance;
  if (!closed && gap <= settings.connect_tolerance && !point_or_circle(head) && !point_or_circle(tail)) {
    if (elem_kind(head) == kind_line) {
      set_start_point(head, q);
      closed = true;
    } else if (elem_kind(tail) == kind_line) {
      set_end_point(tail, p);
      closed = true;
    }
  }
  // An open contour skips total_turning, so its circles keep their direction.
  if (closed && total_turning(first, last) < 0.0) reverse_contour(first, last);
}

} // namespace translator
