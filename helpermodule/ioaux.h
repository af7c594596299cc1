// The binding of the helper module: the one exported entry and the dispatcher it hands out.
//
// Parameter block: 16-bit words in the host's memory, little-endian.
//   OFFSET SIZE FIELD
//   0      2    service number, set by the host
//   2      2    result, written by the module after the service returns (FFFFh: refused)
//   4      ...  arguments, as each service lists them
// Service 3 (write string):
//   4      2    attribute
//   6      2    n, the count of text bytes that follow
//   8      n    the text, zero-terminated, padded to an even count
//   8+n    2    column
//   10+n   2    row
// Service 8 (read mouse):
//   4      2    out: status (4 left button, 2 right button, 80h moved)
//   6      2    in: previous column; out: column
//   8      2    in: previous row; out: row
#pragma once

#include <cstdint>

extern "C" {

/// Runs the service named in word 0 of the parameter block and stores its result in word 1.
typedef void (*ioaux_dispatcher)(void* block);

/// The module's entry: returns the address of its dispatcher.
__attribute__((visibility("default"))) ioaux_dispatcher ioaux_entry(void);
}

namespace ioaux {

constexpr const char* entry_name = "ioaux_entry";

constexpr uint16_t service_critical_error = 0;
constexpr uint16_t service_delay = 2;
constexpr uint16_t service_write_string = 3;
constexpr uint16_t service_mouse_hide = 4;
constexpr uint16_t service_mouse_show = 5;
constexpr uint16_t service_mouse_init = 6;
constexpr uint16_t service_mouse_set_position = 7;
constexpr uint16_t service_mouse_read = 8;

/// Word 1 after a service number the module does not offer.
constexpr uint16_t result_refused = 0xFFFF;

// Status bits of service 8.
constexpr uint16_t mouse_status_left = 0x04;
constexpr uint16_t mouse_status_right = 0x02;
constexpr uint16_t mouse_status_moved = 0x80;

} // namespace ioaux
