/*
 * Turns elements round in place: the ends are swapped, and the kind decides what else must change
 * so that the same curve is run backwards. reverse_contour applies this to a stretch of the table,
 * moving pointers and reversing each element once, so elements keep their addresses.
 */
#include "translator/geometry/reverse_element.h"

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "translator/geometry/element_store.h"

namespace translator {

namespace {

void swap_ends(Element& e) {
  const Point3 start = start_point(e);
  set_start_point(e, end_point(e));
  set_end_point(e, start);
}

// The nodes hold the vertices after the first one, the last repeating end_point. Backwards the
// list becomes: the old vertices from the one before the old end down to the second, then the
// old start, which is the new end. A wide vertex keeps the data that follows its point.
void reverse_polyline(Element& e) {
  const int size = node_size(e);
  const int count = node_count(e);
  const Point3 old_start = start_point(e);
  swap_ends(e);
  // Without nodes the swapped ends are the whole job, and count - 1 below would be negative.
  if (count == 0) return;
  std::vector<uint8_t> nodes(e.nodes.size());
  const auto node = [&](int i) { return e.nodes.data() + static_cast<size_t>(i) * size; };
  for (int i = 0; i + 1 < count; ++i) {
    std::memcpy(nodes.data() + static_cast<size_t>(i) * size, node(count - 2 - i), static_cast<size_t>(size));
  }
  // With start v0 and nodes v1, v2, v3, the loop has written v2, v1. The last slot takes v3's node
  // for its extra data, and its point is then replaced by v0.
  std::memcpy(nodes.data() + static_cast<size_t>(count - 1) * size, node(count - 1), static_cast<size_t>(size));
  e.nodes = std::move(nodes);
  set_node_point(e, count - 1, old_start);
}

void reverse_spline(Element& e) {
  swap_ends(e);
  const Point3 start = start_tangent(e);
  const Point3 end = end_tangent(e);
  // Tangents point along the direction of travel, so each changes ends and sign: (1,0,0) at the
  // start becomes (-1,0,0) at the end.
  set_start_tangent(e, vec_scale(end, -1.0));
  set_end_tangent(e, vec_scale(start, -1.0));
  const uint16_t word = spline_word(e);
  // Both bits are cleared before being set crosswise; the rest of the word is kept.
  uint16_t swapped = word & static_cast<uint16_t>(~(spline_start_tangent_bit | spline_end_tangent_bit));
  if ((word & spline_start_tangent_bit) != 0) swapped |= spline_end_tangent_bit;
  if ((word & spline_end_tangent_bit) != 0) swapped |= spline_start_tangent_bit;
  set_spline_word(e, swapped);
  const int size = node_size(e);
  const int count = node_count(e);
  for (int i = 0, j = count - 1; i < j; ++i, --j) {
    std::swap_ranges(e.nodes.begin() + static_cast<std::ptrdiff_t>(i) * size,
                     e.nodes.begin() + static_cast<std::ptrdiff_t>(i + 1) * size,
                     e.nodes.begin() + static_cast<std::ptrdiff_t>(j) * size);
  }
}

} // namespace

void reverse_element(int index) {
  Element& e = *element_table[static_cast<size_t>(index)];
  switch (elem_kind(e)) {
    case kind_line:
      swap_ends(e);
      break;
    case kind_arc:
    case kind_circle:
    case kind_ellipse:
      swap_ends(e);
      // With the ends swapped and the old direction, an arc would cover the other part of its
      // circle.
      set_direction(e, static_cast<int16_t>(-direction(e)));
      break;
    case kind_polyline:
      reverse_polyline(e);
      break;
    case kind_spline:
      reverse_spline(e);
      break;
    default:
      break;
  }
}

void reverse_contour(int first, int last) {
  Element& head = *element_table[static_cast<size_t>(first)];
  Element& tail = *element_table[static_cast<size_t>(last)];
  const bool head_chained = has_flag(head, flag_chained);
  // The bit belongs to the place in the contour, so the new first element must carry the old first
  // one's. This comes before the pointers are swapped.
  set_flag(head, flag_chained, has_flag(tail, flag_chained));
  set_flag(tail, flag_chained, head_chained);
  int i = first;
  int j = last;
  for (; i < j; ++i, --j) {
    std::swap(element_table[static_cast<size_t>(i)], element_table[static_cast<size_t>(j)]);
    reverse_element(i);
    reverse_element(j);
  }
  // An odd count leaves a middle element that has no partner but still has to be turned; with an
  // even count i has passed j.
  if (i == j) reverse_element(i);
}

} // namespace translator
