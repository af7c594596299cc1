// The entry and the dispatcher: a marshaller table and a routine table indexed by the service
// number. The marshaller takes the arguments from the parameter block, calls the routine and
// hands back the result for word 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "helpermodule/ioaux.h"
#include "helpermodule/param_block.h"
#include "helpermodule/services.h"

namespace ioaux {

namespace {

// Routines have their own signatures; each marshaller converts back to the one it knows.
using Routine = void (*)();
using Marshaller = uint16_t (*)(uint8_t* block, Routine routine);

// An argument word taken as the host's signed 16-bit integer.
int signed_word(const uint8_t* p) { return static_cast<int16_t>(plat::get_u16le(p)); }

uint16_t marshal_int_arg(uint8_t* block, Routine routine) {
  reinterpret_cast<void (*)(int)>(routine)(signed_word(block + 4));
  return 0;
}

uint16_t marshal_no_args(uint8_t*, Routine routine) {
  routine();
  return 0;
}

uint16_t marshal_write_string(uint8_t* block, Routine routine) {
  const uint8_t attr = static_cast<uint8_t>(plat::get_u16le(block + 4));
  const size_t n = plat::get_u16le(block + 6);
  const uint8_t* text = block + 8;
  size_t length = 0;
  while (length < n && text[length] != 0) ++length;
  const std::string_view view(reinterpret_cast<const char*>(text), length);
  reinterpret_cast<void (*)(uint8_t, std::string_view, int, int)>(routine)(
      attr, view, signed_word(block + 8 + n), signed_word(block + 10 + n));
  return 0;
}

uint16_t marshal_mouse_init(uint8_t* block, Routine routine) {
  return static_cast<uint16_t>(reinterpret_cast<int (*)(int)>(routine)(signed_word(block + 4)));
}

uint16_t marshal_mouse_position(uint8_t* block, Routine routine) {
  reinterpret_cast<void (*)(int, int)>(routine)(signed_word(block + 4), signed_word(block + 6));
  return 0;
}

uint16_t marshal_mouse_read(uint8_t* block, Routine routine) {
  const MouseCells cells = reinterpret_cast<MouseCells (*)(int, int)>(routine)(
      plat::get_u16le(block + 6), plat::get_u16le(block + 8));
  plat::put_u16le(block + 4, cells.status);
  plat::put_u16le(block + 6, static_cast<uint16_t>(cells.column));
  plat::put_u16le(block + 8, static_cast<uint16_t>(cells.row));
  return 0;
}

template <typename F>
Routine routine_of(F* f) {
  return reinterpret_cast<Routine>(f);
}

// Indexed by the service number; null entries are services the module does not offer.
const std::array<Marshaller, 9> marshallers = {
    marshal_int_arg,    nullptr,         marshal_int_arg,        marshal_write_string,
    marshal_no_args,    marshal_no_args, marshal_mouse_init,     marshal_mouse_position,
    marshal_mouse_read,
};
const std::array<Routine, 9> routines = {
    routine_of(critical_error),     nullptr,
    routine_of(delay),              routine_of(write_string),
    routine_of(mouse_hide_cursor),  routine_of(mouse_show_cursor),
    routine_of(mouse_init),         routine_of(mouse_set_position),
    routine_of(mouse_read_cells),
};

void dispatch(void* block_address) {
  if (block_address == nullptr) return;
  uint8_t* block = static_cast<uint8_t*>(block_address);
  const uint16_t service = plat::get_u16le(block);
  uint16_t result = result_refused;
  if (service < marshallers.size() && marshallers[service] != nullptr) {
    result = marshallers[service](block, routines[service]);
  }
  plat::put_u16le(block + 2, result);
}

} // namespace

} // namespace ioaux

extern "C" ioaux_dispatcher ioaux_entry(void) { return ioaux::dispatch; }
