// The tag byte in front of each record of a shape file's body. An element record's tag is its
// kind (1, 2, 3, 7, 8, 9, 10, 35, 84); the other tags are these.
#pragma once

#include <cstdint>

namespace translator {

constexpr uint8_t tag_pattern = 40;     // a pattern definition and its element records
constexpr uint8_t tag_word_block = 100; // u16 n, then n x 2 bytes (read and skipped)
constexpr uint8_t tag_nine_block = 101; // u16 n, then n x 9 bytes (read and skipped)
constexpr uint8_t tag_view_block = 102; // the 16 standard views
constexpr uint8_t tag_plane = 103;      // one plane record
constexpr uint8_t tag_end = 255;        // the end of the body

} // namespace translator
