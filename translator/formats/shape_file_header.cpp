/*
 * Lays out the fixed 1024-byte header of a shape file and picks the version and job plan name back
 * out of it. Building zeroes the whole array first and then writes fields at fixed offsets, so
 * bytes that no step touches stay 0 and the texts end in a NUL. The values come from the shared
 * drawing extents, settings and plane table, which have to be final before the header is built.
 * Reading works on a filled array and leaves it unchanged.
 */
#include "translator/formats/shape_file_header.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/le_bytes.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

constexpr int windows_offset = 160;
constexpr int view_names_offset = 416;
constexpr int view_name_size = 10;
constexpr int tool_slots_offset = 736;
constexpr int max_tool_slots = 100;
constexpr int extents_offset = 938;
constexpr int z_levels_offset = 962;
constexpr int window_count = 16;
constexpr int extent_views = 5;

constexpr std::string_view notice_line = "Shape data for the Quillmax CAM.";
static_assert(notice_line.size() == 32, "the notice line keeps its 32 characters");

// The 3-D text comes to 97 bytes and the 2-D text to 94, so both fit the 128-byte field with room
// for the NUL.
std::string banner(bool three_d) {
  std::string text(12, '\n');
  text += "\t\t\t";
  text += three_d ? "Quillshape 3D Version 1.0 Datafile" : "Quillshape Version 4.0 Datafile";
  text += "\r\n\t\t\t";
  text += notice_line;
  text += std::string(10, '\n');
  text += '\x1A';
  return text; // the NUL follows in the zeroed header
}

// Copies at most field_size - 1 bytes: a 20-character name in a 16-byte field keeps 15 characters,
// and the zeroed last byte ends it.
void put_text(ShapeHeader& header, int offset, const std::string& text, size_t field_size) {
  std::memcpy(&header[static_cast<size_t>(offset)], text.data(), std::min(text.size(), field_size - 1));
}

// The file name part of a path: after its last backslash, slash or drive colon.
std::string file_name_of(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

// Slot 0 gives 3, slot 13 gives (15 << 5) | 3 = 483, and slot 14 starts the cycle again with (2 <<
// 5) | 3 = 67.
uint16_t tool_slot_word(int slot) {
  constexpr uint16_t low_bits = 3;
  if (slot == 0) return low_bits;
  return static_cast<uint16_t>(low_bits | (((slot % 14) + 2) << 5));
}

void build_shape_header(ShapeHeader& header, bool three_d, const std::string& jobplan) {
  header.fill(0);
  put_text(header, 0, banner(three_d), 128);
  put_text(header, shape_version_offset, three_d ? "3d1.00" : "v4.00", shape_name_field_size);
  put_text(header, shape_jobplan_name_offset, file_name_of(jobplan), shape_name_field_size);

  const double x_min = drawing_extents[0], y_min = drawing_extents[1];
  const double x_max = drawing_extents[2], y_max = drawing_extents[3];
  const double z_min = drawing_extents[4], z_max = drawing_extents[5];
  for (int w = 0; w < window_count; ++w) {
    uint8_t* p = &header[static_cast<size_t>(windows_offset + 16 * w)];
    const bool extents = w < extent_views;
    const float unset = static_cast<float>(not_applicable);
    plat::put_f32le(p, extents ? static_cast<float>(x_min) : unset);
    plat::put_f32le(p + 4, extents ? static_cast<float>(y_min) : unset);
    plat::put_f32le(p + 8, extents ? static_cast<float>(x_max) : unset);
    plat::put_f32le(p + 12, extents ? static_cast<float>(y_max) : unset);
  }
  const char* names[extent_views] = {"BASE", "TOP", "RIGHT", "FRONT", "ISO"};
  for (int v = 0; v < extent_views; ++v) put_text(header, view_names_offset + view_name_size * v, names[v], view_name_size);

  // The clamp keeps the words within bytes 736 to 935; a larger count would run into the extents
  // at 938.
  const int slots = std::clamp<int>(settings.tool_slot_count, 0, max_tool_slots);
  for (int i = 0; i < slots; ++i) plat::put_u16le(&header[static_cast<size_t>(tool_slots_offset + 2 * i)], tool_slot_word(i));

  // The order differs from drawing_extents, which holds both z values last: here each corner is
  // written as x, y, z.
  const double extents[6] = {x_min, y_min, z_min, x_max, y_max, z_max};
  for (int i = 0; i < 6; ++i) plat::put_f32le(&header[static_cast<size_t>(extents_offset + 4 * i)], static_cast<float>(extents[i]));
  for (int plane = 0; plane < built_in_plane_count; ++plane) {
    const PlaneRecord* record = plane_record(plane);
    plat::put_i16le(&header[static_cast<size_t>(z_levels_offset + 2 * plane)], record != nullptr ? z_level_flag(*record) : 0);
  }
}

bool shape_header_is_3d(const ShapeHeader& header) {
  return header[shape_version_offset] == '3' && header[shape_version_offset + 1] == 'd';
}

// "v4.00" gives 4.0, while "3d1.00" leaves "d1.00", which does not start with a number, and gives
// 0.
double shape_version_number(const ShapeHeader& header) {
  char text[shape_name_field_size] = {}; // the last byte stays NUL whatever the file holds
  std::memcpy(text, &header[shape_version_offset + 1], shape_name_field_size - 1);
  return std::strtod(text, nullptr);
}

std::string shape_jobplan_name(const ShapeHeader& header) {
  // The length is bounded to 15 because a header taken from a file may lack the NUL.
  const char* text = reinterpret_cast<const char*>(&header[shape_jobplan_name_offset]);
  return file_name_of(std::string(text, strnlen(text, shape_name_field_size - 1)));
}

} // namespace translator
