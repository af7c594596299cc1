/*
 * Holds the pattern definitions in a fixed array, with name and count in the record bytes and the
 * element pointers in a separate vector. Pointer arrays are charged to the store's heap budget
 * when allocated and credited when released; the elements pointed to are not freed here.
 */
#include "translator/geometry/pattern_table.h"

#include <algorithm>
#include <cstring>

#include "translator/geometry/heap_budget.h"

namespace translator {

std::array<PatternDefinition, pattern_capacity> pattern_table{};
int pattern_count = 0;

namespace {
constexpr int pattern_name_size = 8;

void release_array(PatternDefinition& d) {
  store_heap_give(static_cast<uint32_t>(d.pattern_elements.size()) * store_pointer_size);
  d.pattern_elements.clear();
  d.pattern_elements.shrink_to_fit();
}
} // namespace

std::string pattern_name(const PatternDefinition& d) {
  const char* text = reinterpret_cast<const char*>(d.bytes.data());
  return std::string(text, strnlen(text, pattern_name_size));
}

void set_pattern_name(PatternDefinition& d, const std::string& name) {
  // Clears the ninth byte too; at most 8 are copied, so the name stays NUL-terminated.
  std::fill(d.bytes.begin(), d.bytes.begin() + pattern_name_size + 1, 0);
  std::memcpy(d.bytes.data(), name.data(), std::min<size_t>(name.size(), pattern_name_size));
}

void init_pattern_table() {
  pattern_table_release();
  for (PatternDefinition& d : pattern_table) d.bytes.fill(0);
}

bool pattern_allocate_elements(PatternDefinition& d, int count) {
  if (count < 0 || count > INT16_MAX) return false;
  if (!store_heap_take(static_cast<uint32_t>(count) * store_pointer_size)) return false;
  // The old array goes only after the new one is granted, so a refusal changes nothing, but the
  // budget must briefly cover both.
  release_array(d);
  d.pattern_elements.assign(static_cast<size_t>(count), nullptr);
  set_pattern_element_count(d, static_cast<int16_t>(count));
  return true;
}

void pattern_table_release() {
  for (PatternDefinition& d : pattern_table) release_array(d);
  pattern_count = 0;
}

} // namespace translator
