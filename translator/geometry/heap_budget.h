// The heap budget of the element store. The store accounts for every allocation it holds
// (element records, node lists, names, pattern arrays, plane records) by record size: an
// element's record bytes, 28 bytes per node (a 4-byte link and a point; 52 for a wide polyline
// vertex), 4 bytes per table pointer, a name's characters and its NUL. Free memory is what is
// left of the fixed budget, so a run that grows without bound is stopped in an orderly way
// instead of exhausting the host.
#pragma once

#include <cstdint>

namespace translator {

// Room for 10000 records of the largest kind, each a spline with its full list of 255 nodes,
// plus 4 MiB for the tables at their capacities (names, plane records, pattern arrays, job plan
// export records, about 2.2 MB together) and the reserve that element creation keeps free.
constexpr int32_t store_heap_budget = 10000 * (130 + 255 * 28) + 4 * 1024 * 1024;
// Element creation is refused when less than this is free.
constexpr int32_t store_memory_reserve = 2000;
// Bytes of a pointer and of a node-list link in the accounting.
constexpr uint32_t store_pointer_size = 4;

/// Bytes left in the budget.
int32_t store_free_memory();
/// Takes `bytes` from the budget; false, taking nothing, when fewer are left.
bool store_heap_take(uint32_t bytes);
/// Gives `bytes` taken earlier back to the budget.
void store_heap_give(uint32_t bytes);

} // namespace translator
