/*
 * Derives record and node sizes from an element's kind and reads or writes node points directly in
 * the stored bytes. The node functions take their stride from node_size, so a polyline's
 * wide-vertex bit must be set before its nodes are counted or addressed.
 */
#include "translator/geometry/element.h"

#include <cstddef>

namespace translator {

int record_size(int kind) {
  switch (kind) {
    case kind_point: return 44;
    case kind_line: return 68;
    case kind_arc: return 102;
    case kind_shape4: return 120;
    case kind_shape5:
    case kind_shape6: return 94;
    case kind_ellipse: return 118;
    case kind_pattern: return 105;
    case kind_helix: return 102;
    case kind_polyline: return 98;
    case kind_spline_33:
    case kind_spline_34:
    case kind_spline: return 130;
    default: return 0;
  }
}

int node_size(const Element& e) {
  if (elem_kind(e) == kind_polyline && (vertex_count(e) & wide_vertices_bit) != 0) return wide_vertex_node_size;
  return point_node_size;
}

// Counts stored bytes, not the vertex_count field: 96 bytes are two wide vertices or four plain
// points.
int node_count(const Element& e) { return static_cast<int>(e.nodes.size()) / node_size(e); }

Point3 node_point(const Element& e, int i) {
  const uint8_t* p = e.nodes.data() + static_cast<size_t>(i) * node_size(e);
  return {plat::get_f64le(p), plat::get_f64le(p + 8), plat::get_f64le(p + 16)};
}

void set_node_point(Element& e, int i, const Point3& point) {
  // Only the first 24 bytes are written; the rest of a wide vertex keeps its contents.
  uint8_t* p = e.nodes.data() + static_cast<size_t>(i) * node_size(e);
  plat::put_f64le(p, point.x);
  plat::put_f64le(p + 8, point.y);
  plat::put_f64le(p + 16, point.z);
}

void clear_pointer_slots(Element& e) {
  const uint8_t kind = elem_kind(e);
  // Other kinds must stay untouched: in an arc, for example, the radius starts at byte 94.
  if (kind == kind_polyline) plat::put_u32le(&e.bytes[94], 0);
  if (kind == kind_spline || kind == kind_spline_33 || kind == kind_spline_34) plat::put_u32le(&e.bytes[126], 0);
}

} // namespace translator
