#include "helpermodule/param_block.h"

namespace ioaux {

std::vector<uint8_t> make_block(uint16_t service, const std::vector<uint16_t>& args) {
  std::vector<uint8_t> block(4 + 2 * args.size());
  plat::put_u16le(block.data(), service);
  size_t at = 4;
  for (uint16_t word : args) {
    plat::put_u16le(block.data() + at, word);
    at += 2;
  }
  return block;
}

std::vector<uint8_t> make_write_string_block(uint16_t attr, const std::string& text,
                                             uint16_t column, uint16_t row) {
  // The count word holds at most FFFEh bytes: longer texts are cut.
  const size_t length = text.size() < 0xFFFD ? text.size() : 0xFFFD;
  size_t n = length + 1;        // the terminating zero
  n += n % 2;                   // padded to an even count
  std::vector<uint8_t> block(8 + n + 4, 0);
  plat::put_u16le(block.data(), 3);
  plat::put_u16le(block.data() + 4, attr);
  plat::put_u16le(block.data() + 6, static_cast<uint16_t>(n));
  for (size_t i = 0; i < length; ++i) block[8 + i] = static_cast<uint8_t>(text[i]);
  plat::put_u16le(block.data() + 8 + n, column);
  plat::put_u16le(block.data() + 10 + n, row);
  return block;
}

uint16_t block_word(const std::vector<uint8_t>& block, size_t index) {
  if (2 * index + 2 > block.size()) return 0;
  return plat::get_u16le(block.data() + 2 * index);
}

} // namespace ioaux
