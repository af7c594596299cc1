// The standard views: 16 views of 12 doubles each (three axis rows, then the origin), built
// once at start-up and carried by 3-D shape files as one block, with their names.
//
// View block (1536 bytes, little-endian), view i at 96 * i:
//   OFFSET SIZE FIELD
//   0      72   axis rows   9 x f64
//   72     24   origin      3 x f64
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "translator/geometry/plane_transform.h"

namespace translator {

constexpr int view_capacity = 16;
constexpr int view_record_size = 96;
constexpr int view_block_size = view_capacity * view_record_size;
constexpr int view_name_size = 10; // up to 9 characters and a NUL

extern std::array<uint8_t, view_block_size> view_table;
extern std::array<std::array<char, view_name_size>, view_capacity> view_names;
extern int last_view_index;

/// Builds the standard views: BASE, TOP, RIGHT, FRONT, ISO, then 11 empty identity views.
void init_view_table();
/// The transform of view i; the identity outside 0..15.
PlaneTransform view_transform(int i);
/// The name of view i; "" outside 0..15.
std::string view_name(int i);

} // namespace translator
