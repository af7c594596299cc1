// Reading, writing and building parameter blocks (little-endian 16-bit words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/le_bytes.h"

namespace ioaux {

/// A block for `service`: word 1 zero, then the argument words.
std::vector<uint8_t> make_block(uint16_t service, const std::vector<uint16_t>& args);
/// A block for service 3: attribute, the text zero-terminated and padded to an even count,
/// column, row.
std::vector<uint8_t> make_write_string_block(uint16_t attr, const std::string& text,
                                             uint16_t column, uint16_t row);
/// Word `index` of a block (0 when the block is shorter).
uint16_t block_word(const std::vector<uint8_t>& block, size_t index);

} // namespace ioaux
