// The element store's two memory messages, shown through the screen layer.
#pragma once

#include <cstdint>

namespace translator {

/// Bell, then "ERROR:  %d bytes left, not enough memory" on the message row until a key.
void show_low_memory(int32_t free_bytes);
/// Bell, then "ERROR:  %d elements stored, no room for more" on the message row until a key.
void show_element_table_full(int capacity);
/// "Memory allocation error" on the message row until a key, the cursor restored, exit code 0.
[[noreturn]] void memory_allocation_error();

} // namespace translator
