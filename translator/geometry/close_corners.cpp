#include "translator/geometry/close_corners.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

#include "translator/geometry/angles.h"
#include "translator/geometry/element_store.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr int header_size = 20;
constexpr int progress_code = 3;

Element& at(int index) { return *element_table[static_cast<size_t>(index)]; }

// Whether the gap between A's end and B's start is one the corner rules close.
bool closable_gap(const Element& a, const Element& b) {
  const double gap = manhattan2(end_point(a), start_point(b));
  return gap > same_point_tolerance && gap <= settings.connect_tolerance;
}

// A line after A (at index a + 1) from A's end to B's start, with A's header and `chained` set.
void insert_bridge(int a, const Element& b) {
  const Point3 from = end_point(at(a));
  const Point3 to = start_point(b);
  if (element_create(a + 1, kind_line) < 0) report_fatal_end(0);
  Element& line = at(a + 1);
  std::copy_n(at(a).bytes.begin(), header_size, line.bytes.begin());
  set_elem_kind(line, kind_line);
  set_flag(line, flag_chained, true);
  set_start_point(line, from);
  set_end_point(line, to);
  report_progress(progress_code);
}

// The corner point of arcs A and B on the two circles: P1 or P2 by the candidate rules; false
// when the circles do not meet.
bool arc_corner_point(const Element& a, const Element& b, Point3& corner) {
  const Point3 ca = center_point(a);
  const Point3 cb = center_point(b);
  const double ra = radius(a);
  const double rb = radius(b);
  double theta = 0.0;
  if (!circle_intersection_angle(rb, ra, distance2(ca, cb), theta)) return false;
  const double phi = direction_angle(ca, cb);
  const double k = direction(a);
  Point3 p1;
  Point3 p2;
  point_at_angle(ca, ra, phi + k * theta, p1);
  point_at_angle(ca, ra, phi - k * theta, p2);
  const Point3 a_end = end_point(a);
  const Point3 b_start = start_point(b);
  bool take_p2 = false;
  if (on_arc(ca, start_point(a), a_end, direction(a), ra, p2) &&
      on_arc(cb, b_start, end_point(b), direction(b), rb, p2)) {
    take_p2 = distance2(p2, b_start) < distance2(p1, b_start) || distance2(p2, a_end) < distance2(p1, a_end);
  }
  if (!take_p2) {
    const bool b_smaller = rb < ra;
    const Element& s = b_smaller ? b : a;
    const Point3 joining = b_smaller ? b_start : a_end;
    const Point3 other = b_smaller ? end_point(b) : start_point(a);
    const double u = distance2(p2, joining);
    const double w = distance2(p2, other);
    take_p2 = w > u && u <= radius(s) / 2.0;
  }
  corner = take_p2 ? p2 : p1;
  return true;
}

// The arc corner rule for A at index a and B; true when it inserted a line after A.
bool arc_corner(int a, Element& b) {
  Element& arc_a = at(a);
  if (elem_kind(arc_a) != kind_arc || elem_kind(b) != kind_arc || layer_index(arc_a) != layer_index(b) ||
      !closable_gap(arc_a, b)) {
    return false;
  }
  Point3 a_end = end_point(arc_a);
  Point3 b_start = start_point(b);
  if (distance2(center_point(arc_a), center_point(b)) <= same_point_tolerance &&
      std::fabs(radius(arc_a) - radius(b)) <= same_point_tolerance) {
    a_end.x = b_start.x;
    a_end.y = b_start.y;
    set_end_point(arc_a, a_end);
    return false;
  }
  Point3 corner;
  if (!arc_corner_point(arc_a, b, corner)) {
    insert_bridge(a, b);
    return true;
  }
  set_end_point(arc_a, {corner.x, corner.y, a_end.z});
  set_start_point(b, {corner.x, corner.y, b_start.z});
  return false;
}

bool ellipse_or_spline(const Element& e) { return elem_kind(e) == kind_ellipse || elem_kind(e) == kind_spline; }

// The ellipse and spline corner rule for A at index a and B; true when it inserted a line.
bool curve_corner(int a, const Element& b) {
  if (!ellipse_or_spline(at(a)) || !ellipse_or_spline(b) || !closable_gap(at(a), b)) return false;
  insert_bridge(a, b);
  return true;
}

// Both rules for the pair; returns the number of lines inserted after A.
int close_pair(int a, Element& b) {
  if (arc_corner(a, b)) return 1;
  return curve_corner(a, b) ? 1 : 0;
}

} // namespace

void close_corners() {
  if (element_count < 2) return;
  int first = 0;
  while (first < element_count) {
    int last = first;
    while (last + 1 <= element_count - 2 && has_flag(at(last + 1), flag_chained)) ++last;
    if (last > first) {
      for (int j = first; j < last; ++j) last += close_pair(j, at(j + 1));
      last += close_pair(last, at(first));
    }
    first = last + 1;
  }
}

} // namespace translator
