/*
 * Keeps one running count of bytes taken, which callers must give back in equal amounts.
 */
#include "translator/geometry/heap_budget.h"

namespace translator {

namespace {
// Stays between 0 and the budget.
int64_t heap_used = 0;
}

int32_t store_free_memory() { return static_cast<int32_t>(store_heap_budget - heap_used); }

bool store_heap_take(uint32_t bytes) {
  if (static_cast<int64_t>(bytes) > store_heap_budget - heap_used) return false;
  heap_used += bytes;
  return true;
}

void store_heap_give(uint32_t bytes) {
  heap_used -= bytes;
  if (heap_used < 0) heap_used = 0;
}

} // namespace translator
