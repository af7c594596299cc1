#include "translator/geometry/bridge_mesh_lines.h"

#include <cmath>
#include <cstddef>

#include "translator/geometry/element_store.h"
#include "translator/geometry/reverse_element.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr int progress_code = 4;
constexpr uint8_t copied_flags = flag_is_hole | flag_own_depth | flag_sort_marks;

Element& at(int index) { return *element_table[static_cast<size_t>(index)]; }

bool finite_point(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A line at index i + 1 from L's end (L at i) to the start of M, which moves to i + 2.
bool insert_bridge(int i) {
  if (element_create(i + 1, kind_line) < 0) return false;
  const Element& from = at(i);
  Element& bridge = at(i + 1);
  Element& to = at(i + 2);
  set_layer_index(bridge, layer_index(from));
  set_top_or_depth(bridge, top_or_depth(from));
  set_elem_clear(bridge, elem_clear(from));
  set_plane_index(bridge, plane_index(from));
  set_elem_flags(bridge, static_cast<uint8_t>((elem_flags(from) & copied_flags) | flag_chained));
  set_name_index(bridge, name_index(from));
  set_start_point(bridge, end_point(from));
  set_end_point(bridge, start_point(to));
  set_flag(to, flag_chained, true);
  report_progress(progress_code);
  return true;
}

} // namespace

bool bridge_mesh_lines() {
  const double tolerance = settings.connect_tolerance;
  const double reach = settings.mesh_connect_dist;
  if (!(tolerance < reach)) return true;
  for (int i = 0; i < element_count - 1; ++i) {
    const Element& l = at(i);
    const Element& m = at(i + 1);
    if (elem_kind(l) != kind_line || elem_kind(m) != kind_line || layer_index(l) != layer_index(m)) continue;
    // An end at no finite place is never bridged: bridges to it would lead on to ever more.
    if (!finite_point(end_point(l)) || !finite_point(start_point(m)) || !finite_point(end_point(m))) continue;
    const double to_start = distance3(end_point(l), start_point(m));
    // A gap of no length needs no bridge either (a bridge would be followed by another one
    // from it when the tolerance is negative).
    if (to_start <= tolerance || to_start == 0.0) continue;
    if (!(to_start <= reach)) {
      const double to_end = distance3(end_point(l), end_point(m));
      if (!(tolerance < to_end && to_end <= reach)) continue;
      reverse_element(i + 1);
    }
    if (!insert_bridge(i)) return false;
  }
  return true;
}

} // namespace translator
