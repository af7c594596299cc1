#include "translator/geometry/z_offsets.h"

#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"
#include "translator/geometry/reader_offsets.h"

namespace translator {

namespace {

bool is_hole_point(const Element& e) {
  if (jobplan_hole_mode != 1 || elem_kind(e) != kind_point) return false;
  const int entry = layer_index(e);
  if (entry >= tool_layer_capacity) return false;
  return op_hole_class(tool_layer_table[static_cast<size_t>(entry)].operation) >= 2;
}

void shift_nodes(Element& e, const Point3& v) {
  const int count = node_count(e);
  for (int i = 0; i < count; ++i) set_node_point(e, i, vec_add(node_point(e, i), v));
}

// The shift of an element: the profile or hole offset along the Z axis of the base plane, in
// the frame of the element's plane.
Point3 offset_in_plane(int plane, bool hole) {
  Point3 v{0.0, 0.0, hole ? reader_hole_offset : reader_profile_offset};
  const PlaneRecord* record = plane != 0 ? plane_record(plane) : nullptr;
  if (record != nullptr) v = xform_unrotate(plane_transform(*record), v);
  return v;
}

} // namespace

void apply_z_offsets() {
  // Elements come in runs of one plane; the shift is worked out again only when the plane or
  // the kind of offset changes.
  int last_plane = 0;
  bool last_hole = false;
  Point3 last_v = offset_in_plane(last_plane, last_hole);
  for (int i = 0; i < element_count; ++i) {
    Element& e = *element_table[static_cast<size_t>(i)];
    const bool hole = is_hole_point(e);
    if (hole) set_flag(e, flag_is_hole, true);
    if (plane_index(e) != last_plane || hole != last_hole) {
      last_plane = plane_index(e);
      last_hole = hole;
      last_v = offset_in_plane(last_plane, last_hole);
    }
    const Point3 v = last_v;
    switch (elem_kind(e)) {
      case kind_point:
        set_end_point(e, vec_add(end_point(e), v));
        break;
      case kind_line:
        set_start_point(e, vec_add(start_point(e), v));
        set_end_point(e, vec_add(end_point(e), v));
        break;
      case kind_arc:
      case kind_circle:
      case kind_ellipse:
      case kind_helix:
        set_center_point(e, vec_add(center_point(e), v));
        set_start_point(e, vec_add(start_point(e), v));
        set_end_point(e, vec_add(end_point(e), v));
        break;
      case kind_polyline:
      case kind_spline:
      case kind_spline_33:
      case kind_spline_34:
        set_start_point(e, vec_add(start_point(e), v));
        set_end_point(e, vec_add(end_point(e), v));
        shift_nodes(e, v);
        break;
      default: // pattern instances keep their values
        break;
    }
  }
}

} // namespace translator
