#include "translator/geometry/remove_empty_lines.h"

#include <algorithm>

#include "translator/geometry/element_store.h"

namespace translator {

namespace {

bool is_empty_line(const Element& e) {
  if (elem_kind(e) != kind_line) return false;
  const Point3 d = vec_sub(end_point(e), start_point(e));
  return vec_dot(d, d) < shortest_normalizable;
}

} // namespace

void remove_empty_lines() {
  if (element_count < 2) return; // the last element is never looked at
  // One stable pass instead of a removal (and a shift of the table) per line: the elements kept
  // move to the front, the last element follows them, and the empty lines gather behind it,
  // from where they are taken off the end of the table.
  const auto last = element_table.begin() + element_count - 1;
  const auto kept_end = std::stable_partition(element_table.begin(), last,
                                              [](const Element* e) { return !is_empty_line(*e); });
  std::rotate(kept_end, last, last + 1);
  const int keep = static_cast<int>(kept_end - element_table.begin()) + 1;
  while (element_count > keep) element_free(element_remove(element_count - 1));
}

} // namespace translator
