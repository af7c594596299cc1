#include "translator/geometry/sort_layers.h"

#include <cstddef>
#include <utility>

#include "translator/geometry/element_store.h"

namespace translator {

namespace {

int key(int index) { return layer_index(*element_table[static_cast<size_t>(index)]); }

} // namespace

void sort_layers() {
  if (element_count < 2) return;
  int span = 1;
  while (span < element_count - 1) span *= 2;
  for (int gap = span / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < element_count; ++i) {
      for (int j = i; j >= gap && key(j - gap) > key(j); j -= gap) {
        std::swap(element_table[static_cast<size_t>(j - gap)], element_table[static_cast<size_t>(j)]);
      }
    }
  }
}

} // namespace translator
