// Pattern definitions (PATDEF ... ENDDEF) and pattern instances (PATTERN).
#include <algorithm>

#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/formats/kaldex_reader_state.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

constexpr int pattern_name_length = 8;
constexpr int pattern_numbers = 7;

// Only closed definitions are searched: one still open lies at index pattern_count, past the end
// of the loop. Of two with the same name the earlier is found.
int find_pattern(const std::string& name) {
  for (int i = 0; i < pattern_count; ++i)
    if (pattern_name(pattern_table[static_cast<size_t>(i)]) == name) return i;
  return -1;
}

} // namespace

int read_patdef_record(NeutralReaderState& st) {
  st.definition_first_element = static_cast<int16_t>(element_count);
  std::string name;
  // The capacity test comes first, so with a full table the name token stays unread. State -1
  // makes ENDDEF discard what was drawn since.
  if (pattern_count >= pattern_capacity || !read_name(st, pattern_name_length, name)) {
    st.definition_state = -1;
    return 0;
  }
  st.definition_state = 1;
  // The slot is filled but pattern_count stays, so a second PATDEF before ENDDEF writes over the
  // same slot.
  PatternDefinition& d = pattern_table[static_cast<size_t>(pattern_count)];
  set_pattern_name(d, name);
  set_pattern_element_count(d, 0);
  return 0;
}

int read_enddef_record(NeutralReaderState& st) {
  const int first = st.definition_first_element;
  const int k = std::max(0, element_count - first);
  if (st.definition_state == 1) {
    PatternDefinition& d = pattern_table[static_cast<size_t>(pattern_count)];
    set_pattern_element_count(d, static_cast<int16_t>(k));
    if (k > 0) {
      if (!pattern_allocate_elements(d, k)) return -1;
      // Each removal brings the next element to index `first`, so taking that index k times keeps
      // the drawing order.
      for (int i = 0; i < k; ++i) d.pattern_elements[static_cast<size_t>(i)] = element_remove(first);
      ++pattern_count;
    }
  } else if (st.definition_state == -1) {
    for (int i = 0; i < k; ++i) element_free(element_remove(first));
  }
  st.definition_state = 0;
  st.definition_first_element = 0;
  return 0;
}

int read_pattern_record(NeutralReaderState& st) {
  std::string name;
  if (!read_name(st, pattern_name_length, name)) return 0;
  float* v = st.value_buffer.data();
  // Seven numbers are asked for whatever the dimension: the insertion point, the rotation in
  // degrees and up to three factors.
  const int n = number_follows(st) ? read_numbers(st, v, pattern_numbers) : 0;
  if (n < 3 || !all_finite(v, n)) return 0;
  const int index = find_pattern(name);
  if (index < 0 || settings.use_3d_shape == 0) return 0;
  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_pattern, e);
  if (made <= 0) return made;
  const double s = st.scale;
  Point3 factors{s, s, s};
  // A missing factor leaves the drawing's scale. With s = 2, factors 2 3 give (4, 6, 2), but a
  // single 2 gives (4, 4, 4).
  if (n >= 7) factors.z = s * v[6];
  if (n >= 6) factors.y = s * v[5];
  if (n >= 5) factors.x = s * v[4];
  if (n == 5) factors.y = factors.z = factors.x;
  set_scale_factors(*e, factors);
  set_repeat_step(*e, {0.0, 0.0, 0.0});
  set_rotation(*e, n >= 4 ? v[3] * radians_per_degree : 0.0);
  set_repeat_mode(*e, 0);
  set_repeat_count(*e, 0);
  set_pattern_index(*e, static_cast<int16_t>(index));
  set_insert_point(*e, {scaled(st, v[0]), scaled(st, v[1]), scaled(st, v[2])});
  return 0;
}

} // namespace translator
