// The creation step that every element of the neutral-format reader goes through.
#include <algorithm>
#include <cmath>

#include "translator/geometry/element_store.h"
#include "translator/geometry/names.h"
#include "translator/core/jobplan.h"
#include "translator/formats/kaldex_reader_state.h"
#include "translator/formats/select_layer.h"
#include "translator/core/reporter.h"

namespace translator {
namespace {

// Progress mark of one element made by the reader.
constexpr int element_progress_code = 3;

bool has_start_point(int kind) {
  return kind == kind_line || kind == kind_polyline || kind == kind_arc || kind == kind_circle ||
         kind == kind_ellipse || kind == kind_helix;
}

bool has_center_point(int kind) {
  return kind == kind_arc || kind == kind_circle || kind == kind_ellipse || kind == kind_helix;
}

// One more element of the current layer left out.
void count_untaken(NeutralReaderState& st) {
  // A null list turns the counting off.
  if (st.untaken == nullptr) return;
  std::vector<UntakenLayer>& layers = *st.untaken;
  // Searched from the back: elements come layer by layer.
  const auto layer = std::find_if(layers.rbegin(), layers.rend(),
                                  [&](const UntakenLayer& l) { return l.name == st.current_layer_name; });
  if (layer != layers.rend()) {
    ++layer->elements;
  } else {
    layers.push_back({st.current_layer_name, 1});
  }
}

} // namespace

// Returns 1 with made set, 0 when the current layer is left out, or -1 when element_create gives
// no element; made is null in the last two cases. On success the name, layer, plane, flags and z
// values are filled in, while x and y stay as element_create left them.
int begin_reader_element(NeutralReaderState& st, int kind, Element*& made) {
  made = nullptr;
  // The answer is kept in the state together with layer_entry, so select_layer runs again only
  // after layer_selection is back at layer_not_selected.
  if (st.layer_selection == layer_not_selected) {
    st.layer_selection = select_layer(st.current_layer_name, st.layer_entry);
  }
  if (st.layer_selection == 0) {
    count_untaken(st);
    return 0;
  }
  const int16_t entry = st.layer_entry;
  const int index = element_create(element_count, kind);
  if (index < 0) return -1;
  report_progress(element_progress_code);
  Element& e = *element_table[static_cast<size_t>(index)];

  // A negative index means the group name has not been looked up yet; the index found is kept for
  // the elements that follow.
  if (st.group_name_index < 0) st.group_name_index = name_lookup_add(st.current_group_name);
  set_name_index(e, static_cast<int16_t>(st.group_name_index));
  set_layer_index(e, entry);
  set_elem_clear(e, to_single(st.reader_z_clear));
  set_elem_flags(e, static_cast<uint8_t>((elem_flags(e) & ~(flag_is_hole | flag_sort_marks | flag_chained)) |
                                         flag_own_depth));
  set_plane_index(e, st.current_plane >= 0 ? st.current_plane : 0);
  set_top_or_depth(e, to_single(st.z_top));

  double default_z = st.z_depth;
  // A point whose layer entry has an operation of hole class 2 or more becomes a hole:
  // top_or_depth then holds an unsigned depth instead of the top, and the point sits at z_top
  // instead of z_depth. With z_top 5 and z_depth -10 the depth is 15, or 10 when dimension is 3.
  if (jobplan_hole_mode == 1 && kind == kind_point &&
      op_hole_class(tool_layer_table[static_cast<size_t>(entry)].operation) >= 2) {
    set_flag(e, flag_is_hole, true);
    set_top_or_depth(e, to_single(st.dimension == 3 ? std::fabs(st.z_depth) : std::fabs(st.z_top - st.z_depth)));
    default_z = st.z_top;
  }

  // Splines and patterns match none of the three point steps, so default_z never reaches them.
  if (kind != kind_spline && kind != kind_pattern) {
    Point3 p = end_point(e);
    p.z = default_z;
    set_end_point(e, p);
  }
  if (has_start_point(kind)) {
    Point3 p = start_point(e);
    p.z = default_z;
    set_start_point(e, p);
  }
  if (has_center_point(kind)) {
    Point3 p = center_point(e);
    p.z = default_z;
    set_center_point(e, p);
  }
  made = &e;
  return 1;
}

} // namespace translator
