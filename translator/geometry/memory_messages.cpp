/*
 * Formats the element store's memory errors into a fixed 64-byte buffer, where snprintf would cut
 * longer text, and hands them to the reporter; a failed allocation also ends the run through
 * report_fatal_end.
 */
#include "translator/geometry/memory_messages.h"

#include <cstdio>

#include "translator/core/reporter.h"

namespace translator {

void show_low_memory(int32_t free_bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "ERROR:  %d bytes left, not enough memory", static_cast<int>(free_bytes));
  report_error(text);
}

void show_element_table_full(int capacity) {
  char text[64];
  std::snprintf(text, sizeof text, "ERROR:  %d elements stored, no room for more", capacity);
  report_error(text);
}

void memory_allocation_error() {
  report_error("Memory allocation error");
  report_fatal_end(0);
}

} // namespace translator
