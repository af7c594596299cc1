#include "translator/geometry/memory_messages.h"

#include <cstdio>

#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {

void show_low_memory(int32_t free_bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "ERROR:  %d bytes left, not enough memory", static_cast<int>(free_bytes));
  bell();
  press_any_key(text, status_row);
}

void show_element_table_full(int capacity) {
  char text[64];
  std::snprintf(text, sizeof text, "ERROR:  %d elements stored, no room for more", capacity);
  bell();
  press_any_key(text, status_row);
}

void memory_allocation_error() {
  bell();
  press_any_key("Memory allocation error", status_row);
  screen_shutdown(0);
}

} // namespace translator
