/*
 * Sorts element_table in place by keys read once up front, exchanging each key together with its
 * table entry so the two arrays stay aligned.
 */
#include "translator/geometry/sort_layers.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "translator/geometry/element_store.h"

namespace translator {

void sort_layers() {
  if (element_count < 2) return;
  // The keys beside the table, exchanged with it.
  std::vector<int> key(static_cast<size_t>(element_count));
  for (int i = 0; i < element_count; ++i) key[static_cast<size_t>(i)] = layer_index(*element_table[static_cast<size_t>(i)]);
  int span = 1;
  while (span < element_count - 1) span *= 2;
  // Six elements give span 8 and gaps 4, 2 and 1; a wide gap can carry an element past an equal
  // key in between, so the order within a layer may change.
  for (int gap = span / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < element_count; ++i) {
      for (int j = i; j >= gap && key[static_cast<size_t>(j - gap)] > key[static_cast<size_t>(j)]; j -= gap) {
        std::swap(key[static_cast<size_t>(j - gap)], key[static_cast<size_t>(j)]);
        std::swap(element_table[static_cast<size_t>(j - gap)], element_table[static_cast<size_t>(j)]);
      }
    }
  }
}

} // namespace translator
