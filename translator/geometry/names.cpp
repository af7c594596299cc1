/*
 * Interns names: a vector turns an index into text and a hash map turns text into an index, and
 * both grow together. The table is made by the first lookup, and what it takes from the store's
 * heap budget is given back on release.
 */
#include "translator/geometry/names.h"

#include <unordered_map>
#include <vector>

#include "translator/geometry/heap_budget.h"
#include "translator/geometry/memory_messages.h"

namespace translator {

namespace {

std::vector<std::string> names;
std::unordered_map<std::string, int> index_of; // the same names, for lookups in constant time
bool table_made = false;

// Text plus terminating NUL; "*" therefore costs 2, the amount make_table takes for entry 0.
uint32_t name_heap_bytes(const std::string& name) { return static_cast<uint32_t>(name.size() + 1); }

void make_table() {
  if (!store_heap_take(name_capacity * store_pointer_size)) memory_allocation_error();
  // Reserving the full capacity means push_back never reallocates, so references from name_text
  // hold until the table is released.
  names.reserve(name_capacity);
  table_made = true;
  if (!store_heap_take(2)) memory_allocation_error();
  names.emplace_back("*");
  index_of.emplace("*", 0);
}

} // namespace

int name_lookup_add(const std::string& name) {
  if (!table_made) make_table();
  const auto found = index_of.find(name);
  if (found != index_of.end()) return found->second;
  // Index 0 is the entry "*", so names that no longer fit share it.
  if (static_cast<int>(names.size()) >= name_capacity) return 0;
  if (!store_heap_take(name_heap_bytes(name))) memory_allocation_error();
  names.push_back(name);
  const int index = static_cast<int>(names.size()) - 1;
  index_of.emplace(name, index);
  return index;
}

const std::string& name_text(int index) {
  static const std::string none;
  if (index < 0 || index >= static_cast<int>(names.size())) return none;
  return names[static_cast<size_t>(index)];
}

int name_last_index() { return table_made ? static_cast<int>(names.size()) - 1 : -1; }

void name_table_release() {
  if (!table_made) return;
  for (const std::string& name : names) store_heap_give(name_heap_bytes(name));
  store_heap_give(name_capacity * store_pointer_size);
  names.clear();
  names.shrink_to_fit();
  index_of.clear();
  table_made = false;
}

} // namespace translator
