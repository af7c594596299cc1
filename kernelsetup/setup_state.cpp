#include "kernelsetup/setup_state.h"

#include "platform/le_bytes.h"

namespace kernelsetup {

namespace {

struct ByteField {
  int row;
  size_t offset;
};

// Parameters kept in one byte (the low byte of the value) or in 16 bits (the value as is).
constexpr ByteField byte_fields[] = {
    {row_expwindows, off_expwindows}, {row_ignoreints, off_ignoreints},
    {row_pspswitch, off_pspswitch},   {row_highkernel, off_highkernel},
    {row_loadlow, off_loadlow},       {row_prgallowsint68, off_prgallowsint68},
    {row_device, off_device},         {row_demandseg, off_demandseg},
};
constexpr ByteField word_fields[] = {
    {row_trace, off_trace},             {row_debug, off_debug},
    {row_lowallocate, off_lowallocate}, {row_lowreserve, off_lowreserve},
    {row_ldtsize, off_ldtsize},
};

int16_t kilobytes_of(uint32_t bytes) { return static_cast<int16_t>(static_cast<uint16_t>(bytes >> 10)); }
int16_t megabytes_of(uint32_t bytes) { return static_cast<int16_t>(static_cast<uint16_t>(bytes >> 20)); }

// A signed table value times a unit, in 32 bits (a negative value sign-extended first).
uint32_t signed_times(int16_t value, uint32_t unit) {
  return static_cast<uint32_t>(static_cast<int32_t>(value)) * unit;
}

} // namespace

void load_parameters(SetupState& s) {
  const uint8_t* b = s.block.data();
  for (const ByteField& f : byte_fields) s.value[f.row] = b[f.offset];
  for (const ByteField& f : word_fields) s.value[f.row] = static_cast<int16_t>(plat::get_u16le(b + f.offset));
  uint32_t start = plat::get_u32le(b + off_start_bytes);
  uint32_t amount = plat::get_u32le(b + off_amount_bytes);
  s.value[row_startkilo] = kilobytes_of(start);
  s.value[row_startmeg] = megabytes_of(start);
  s.value[row_kilos] = kilobytes_of(amount);
  s.value[row_megs] = megabytes_of(amount);
  s.value[row_swapsize] = kilobytes_of(plat::get_u32le(b + off_swap_bytes));
  s.value[row_swapfile] = 0; // the text stays in the block at off_swapfile
  s.start_megs = s.value[row_megs];
  s.start_startmeg = s.value[row_startmeg];
}

void store_parameters(SetupState& s) {
  uint8_t* b = s.block.data();
  for (const ByteField& f : byte_fields) b[f.offset] = static_cast<uint8_t>(s.value[f.row]);
  for (const ByteField& f : word_fields) plat::put_u16le(b + f.offset, static_cast<uint16_t>(s.value[f.row]));

  uint32_t amount = signed_times(s.value[row_kilos], 1024);
  if (s.value[row_megs] != s.start_megs) amount = signed_times(s.value[row_megs], 1048576);
  plat::put_u32le(b + off_amount_bytes, amount);

  uint32_t start = signed_times(s.value[row_startkilo], 1024);
  if (s.value[row_startmeg] != s.start_startmeg) start = signed_times(s.value[row_startmeg], 1048576);
  plat::put_u32le(b + off_start_bytes, start);

  // The list shows SWAPSIZE unsigned; storing it the same way keeps sizes up to 64 MB intact.
  plat::put_u32le(b + off_swap_bytes, static_cast<uint32_t>(static_cast<uint16_t>(s.value[row_swapsize])) * 1024);
}

} // namespace kernelsetup
