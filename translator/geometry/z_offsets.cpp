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

} // namespace

void apply_z_offsets() {
  for (int i = 0; i < element_count; ++i) {
    Element& e = *element_table[static_cast<size_t>(i)];
    Point3 v{0.0, 0.0, reader_profile_offset};
    if (is_hole_point(e)) {
      set_flag(e, flag_is_hole, true);
      v = {0.0, 0.0, reader_hole_offset};
    }
    const PlaneRecord* plane = plane_index(e) != 0 ? plane_record(plane_index(e)) : nullptr;
    if (plane != nullptr) v = xform_unrotate(plane_transform(*plane), v);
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
