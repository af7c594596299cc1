/*
 * Reduces the number of reference planes by moving elements from an automatic plane into an
 * equivalent earlier one. merge_auto_planes picks the pairs, merge_plane visits the elements and
 * then drops the emptied plane, and move_element_to_plane converts the geometry. Conversion reads
 * both plane records, so a plane may be removed only after its elements have moved.
 */
#include "translator/geometry/plane_merge.h"

#include <cmath>
#include <vector>

#include "translator/geometry/angles.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"

namespace translator {

namespace {

bool is_automatic(int plane) {
  const PlaneRecord* record = plane_record(plane);
  return record != nullptr && plane_name(*record).compare(0, 4, "AUTO") == 0;
}

Point3 normal_of(int plane) {
  const PlaneRecord* record = plane_record(plane);
  return record != nullptr ? plane_normal(*record) : Point3{0.0, 0.0, 1.0};
}

// A direction of plane a as a direction of plane b.
Point3 carry_direction(const Point3& d, int a, int b) {
  // Subtracting the carried origin cancels the offset between the two frames and leaves the pure
  // rotation.
  return vec_sub(plane_to_plane(d, a, b), plane_to_plane({0.0, 0.0, 0.0}, a, b));
}

void carry_nodes(Element& e, int a, int b) {
  const int count = node_count(e);
  for (int i = 0; i < count; ++i) set_node_point(e, i, plane_to_plane(node_point(e, i), a, b));
}

void carry_arc(Element& e, int a, int b, int r) {
  set_center_point(e, plane_to_plane(center_point(e), a, b));
  // On an opposite normal the same arc is seen from behind, so its sense of rotation flips.
  if (r < 0) set_direction(e, static_cast<int16_t>(-direction(e)));
  set_start_point(e, plane_to_plane(start_point(e), a, b));
  set_end_point(e, plane_to_plane(end_point(e), a, b));
}

// Visits every element that refers to a plane: those of element_table and those held by the
// pattern definitions.
template <typename Visit>
void for_each_stored_element(Visit visit) {
  for (int i = 0; i < element_count; ++i) visit(*element_table[static_cast<size_t>(i)]);
  for (int p = 0; p < pattern_count; ++p) {
    for (Element* e : pattern_table[static_cast<size_t>(p)].pattern_elements) {
      if (e != nullptr) visit(*e);
    }
  }
}

} // namespace

void move_element_to_plane(Element& e, int a, int b) {
  // 1 for the same normal, negative for an opposite one, 0 for planes that are not parallel.
  const int r = planes_parallel(normal_of(a), normal_of(b));
  const double z0 = end_point(e).z;
  set_plane_index(e, static_cast<int16_t>(b));
  switch (elem_kind(e)) {
    case kind_point:
      set_end_point(e, plane_to_plane(end_point(e), a, b));
      break;
    case kind_line:
      set_start_point(e, plane_to_plane(start_point(e), a, b));
      set_end_point(e, plane_to_plane(end_point(e), a, b));
      break;
    case kind_arc:
    case kind_circle:
    case kind_helix:
      carry_arc(e, a, b, r);
      break;
    case kind_ellipse: {
      const double theta = axis_angle(e);
      // The angle is measured from plane a's x axis, so it is turned into a vector, carried over
      // and measured again from plane b's.
      const Point3 axis = carry_direction({std::cos(theta), std::sin(theta), 0.0}, a, b);
      set_axis_angle(e, direction_angle({0.0, 0.0, 0.0}, axis));
      carry_arc(e, a, b, r);
      break;
    }
    case kind_polyline:
      set_start_point(e, plane_to_plane(start_point(e), a, b));
      set_end_point(e, plane_to_plane(end_point(e), a, b));
      carry_nodes(e, a, b);
      break;
    case kind_spline:
    case kind_spline_33:
    case kind_spline_34:
      set_end_tangent(e, carry_direction(end_tangent(e), a, b));
      set_start_tangent(e, carry_direction(start_tangent(e), a, b));
      set_start_point(e, plane_to_plane(start_point(e), a, b));
      set_end_point(e, plane_to_plane(end_point(e), a, b));
      carry_nodes(e, a, b);
      break;
    default: // pattern instances and the other shape kinds keep their values
      return;
  }
  // The clearance level follows the end point's Z: if that goes from 2 to 5, a clearance of 10
  // becomes 13. The other level moves alike, except for holes, where the field keeps its value.
  const double dz = end_point(e).z - z0;
  set_elem_clear(e, static_cast<float>(elem_clear(e) + dz));
  if (!has_flag(e, flag_is_hole)) set_top_or_depth(e, static_cast<float>(top_or_depth(e) + dz));
}

// The target must lie below the source, or its own index would shift on removal. With source 4 and
// target 1, an element on 4 is converted to 1, one on 6 becomes 5 to match the shortened table,
// and one on 3 is left alone.
void merge_plane(int target, int source) {
  for_each_stored_element([&](Element& e) {
    const int plane = plane_index(e);
    if (plane == source) {
      move_element_to_plane(e, source, target);
    } else if (plane > source) {
      set_plane_index(e, static_cast<int16_t>(plane - 1));
    }
  });
  plane_remove(source);
}

// Two passes: named planes come first and accept an opposite normal too; the rest may then join an
// earlier plane, built-in or automatic, whose normal points the same way.
void merge_auto_planes() {
  // The normals and the planes from 3 on that are not automatic, taken once: folding plane a
  // away moves only the planes above it, so what lies below a stays as it was while a goes down.
  std::vector<Point3> normals;
  std::vector<int> named_planes;
  for (int i = 0; i < plane_count(); ++i) {
    normals.push_back(normal_of(i));
    if (i >= built_in_plane_count && !is_automatic(i)) named_planes.push_back(i);
  }
  const auto fold = [&](int target, int source) {
    merge_plane(target, source);
    // Keeps the normals indexed like the plane table after the removal.
    normals.erase(normals.begin() + source);
  };
  for (int a = plane_count() - 1; a >= built_in_plane_count; --a) {
    if (!is_automatic(a)) continue;
    const Point3 normal = normals[static_cast<size_t>(a)];
    for (const int i : named_planes) {
      // named_planes is ascending, so the remaining entries lie above a. Those may be out of date
      // after earlier folds, but they are not used again.
      if (i >= a) break;
      if (planes_parallel(normal, normals[static_cast<size_t>(i)]) != 0) {
        fold(i, a);
        break;
      }
    }
  }
  for (int b = plane_count() - 1; b >= built_in_plane_count; --b) {
    if (!is_automatic(b)) continue;
    const Point3 normal = normals[static_cast<size_t>(b)];
    for (int i = 0; i < b; ++i) {
      if (planes_parallel(normal, normals[static_cast<size_t>(i)]) == 1) {
        fold(i, b);
        break;
      }
    }
  }
}

} // namespace translator
