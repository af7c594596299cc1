/*
 * Walks the element table once, front to back, changing elements in place. Each step may first
 * turn the element into a full circle, then joins its end to the next element's start. The order
 * matters, because the joining test reads the kind again and leaves new circles alone.
 */
#include "translator/geometry/close_and_snap.h"

#include <cstddef>

#include "translator/geometry/element_store.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

bool line_or_polyline(uint8_t kind) { return kind == kind_line || kind == kind_polyline; }

// A polyline's last vertex repeats its end_point, so both move together.
void move_end(Element& e, const Point3& p) {
  set_end_point(e, p);
  if (elem_kind(e) == kind_polyline && node_count(e) > 0) set_node_point(e, node_count(e) - 1, p);
}

} // namespace

void close_and_snap() {
  const double tolerance = settings.connect_tolerance;
  for (int i = 0; i < element_count; ++i) {
    Element& e = *element_table[static_cast<size_t>(i)];
    const uint8_t kind = elem_kind(e);
    if ((kind == kind_arc || kind == kind_circle) && distance3(start_point(e), end_point(e)) <= tolerance) {
      set_end_point(e, start_point(e));
      set_elem_kind(e, kind_circle);
    }
    if (i + 1 >= element_count) break;
    Element& next = *element_table[static_cast<size_t>(i + 1)];
    if (layer_index(next) != layer_index(e)) continue;
    const uint8_t next_kind = elem_kind(next);
    const Point3 q = next_kind == kind_point ? end_point(next) : start_point(next);
    if (distance3(end_point(e), q) > tolerance || elem_kind(e) == kind_point || next_kind == kind_point ||
        elem_kind(e) == kind_circle) {
      continue;
    }
    // Only lines and polylines give way, as moving an arc's end would no longer fit its centre and
    // radius; two neighbouring arcs keep their gap. With tolerance 0.01, a line starting at x =
    // 10.004 after an end at 10 now starts at 10.
    if (line_or_polyline(next_kind)) {
      set_start_point(next, end_point(e));
    } else if (next_kind != kind_circle && line_or_polyline(elem_kind(e))) {
      move_end(e, start_point(next));
    }
  }
}

} // namespace translator
