/*
 * Sorts the table by layer, then hands each run of neighbours with the same layer index to
 * chain_layer_group, so no call gets elements of two layers; an empty table makes no call.
 */
#include "translator/geometry/sort_elements.h"

#include <cstddef>

#include "translator/geometry/chaining.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/sort_layers.h"

namespace translator {

void sort_elements(SearchMethod method) {
  sort_layers();
  int first = 0;
  while (first < element_count) {
    const int layer = layer_index(*element_table[static_cast<size_t>(first)]);
    int last = first;
    while (last + 1 < element_count && layer_index(*element_table[static_cast<size_t>(last + 1)]) == layer) ++last;
    chain_layer_group(first, last, method);
    first = last + 1;
  }
}

} // namespace translator
