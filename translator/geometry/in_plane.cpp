/*
 * Decides by a stored mark whether an element belongs to the plane being tried, and rewrites its
 * geometry in that plane once accepted. mark_for_plane has to run first; element_in_plane then
 * settles the untested elements one at a time. A failed test changes nothing, so the element stays
 * untested.
 */
#include "translator/geometry/in_plane.h"

#include <cstddef>
#include <cmath>

#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"

namespace translator {

namespace {

constexpr int marks_out = 0;
constexpr int marks_in = 1;
constexpr int marks_untested = 2;

bool is_planar_curve(uint8_t kind) { return kind == kind_arc || kind == kind_ellipse; }

// Only equal z at both ends is required, not z = 0: a line lying wholly at z = 5 passes and keeps
// that height.
bool line_in_plane(Element& e, int plane) {
  const int from = plane_index(e);
  const Point3 start = plane_to_plane(start_point(e), from, plane);
  const Point3 end = plane_to_plane(end_point(e), from, plane);
  if (std::fabs(start.z - end.z) > same_point_tolerance) return false;
  set_start_point(e, start);
  set_end_point(e, end);
  return true;
}

bool curve_in_plane(Element& e, int plane) {
  const int from = plane_index(e);
  const double d = vec_dot(plane_transform_of(from).rows[2], plane_transform_of(plane).rows[2]);
  // For unit normals the cosine may fall short of 1 by 0.00005, a tilt of about 0.01 radians.
  if (std::fabs(std::fabs(d) - 1.0) > same_point_tolerance) return false;
  set_start_point(e, plane_to_plane(start_point(e), from, plane));
  set_end_point(e, plane_to_plane(end_point(e), from, plane));
  set_center_point(e, plane_to_plane(center_point(e), from, plane));
  if (d < 0.0) set_direction(e, static_cast<int16_t>(-direction(e)));
  if (elem_kind(e) == kind_ellipse) set_axis_angle(e, angle_to_plane(axis_angle(e), from, plane));
  return true;
}

} // namespace

void mark_for_plane(int first, int last, int plane) {
  for (int i = first; i <= last; ++i) {
    Element& e = *element_table[static_cast<size_t>(i)];
    const uint8_t kind = elem_kind(e);
    if (is_planar_curve(kind)) {
      set_sort_marks(e, plane_index(e) == plane ? marks_in : marks_untested);
    } else {
      set_sort_marks(e, kind == kind_line ? marks_untested : marks_out);
    }
  }
}

bool element_in_plane(Element& e, int plane) {
  const int marks = sort_marks(e);
  if (marks == marks_in) return true;
  if (marks != marks_untested) return false;
  const uint8_t kind = elem_kind(e);
  const bool in = kind == kind_line ? line_in_plane(e, plane) : is_planar_curve(kind) && curve_in_plane(e, plane);
  if (!in) return false;
  // Set only now, because the helpers read the old index to know which plane the points come from.
  set_plane_index(e, static_cast<int16_t>(plane));
  set_sort_marks(e, marks_in);
  return true;
}

} // namespace translator
