// Byte searches eight bytes at a time. A word is eight bytes read as a little-endian number, so
// byte i of the text is bits 8i to 8i+7 whatever the host's byte order. A byte mask holds bit 7
// of byte i exactly where byte i matches (no false matches from carries between bytes), and the
// first match is the lowest byte that has it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/le_bytes.h"

namespace plat {

constexpr size_t word_bytes = 8;
constexpr uint64_t low_bits = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t high_bits = 0x8080808080808080ULL;

/// The eight bytes from p as a word.
inline uint64_t load_word(const void* p) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  } else {
    return get_u64le(static_cast<const uint8_t*>(p));
  }
}
/// The byte in every byte of a word.
constexpr uint64_t repeated_byte(uint8_t c) { return 0x0101010101010101ULL * c; }
/// Mask of the zero bytes of a word.
constexpr uint64_t zero_byte_mask(uint64_t x) { return ~(((x & low_bits) + low_bits) | x) & high_bits; }
/// Mask of the bytes equal to c.
constexpr uint64_t byte_equal_mask(uint64_t x, uint8_t c) { return zero_byte_mask(x ^ repeated_byte(c)); }
/// Index (0..7) of the first byte a non-zero mask marks.
inline size_t first_marked_byte(uint64_t mask) { return static_cast<size_t>(std::countr_zero(mask)) / 8; }

} // namespace plat
