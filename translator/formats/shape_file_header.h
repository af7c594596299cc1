// The 1024-byte header that opens every shape file, little-endian, unwritten bytes 0:
//   OFFSET SIZE FIELD
//   0      128  banner text, NUL-terminated (no reader looks at it)
//   128    16   version text, NUL-terminated: "v4.00" (2-D) or "3d1.00" (3-D)
//   144    16   job plan file name without its directory, NUL-terminated
//   160    256  16 view windows of 4 x f32: x min, y min, x max, y max (views 0-4: the drawing
//                extents, 5-15: 1.0e6)
//   416    160  16 view names of 10 bytes: "BASE", "TOP", "RIGHT", "FRONT", "ISO", then empty
//   576    160  16 further names of 10 bytes, empty
//   736    200  u16 per tool slot (tool_slot_count of them), the rest 0
//   936    2    i16 0
//   938    24   drawing extents, 6 x f32: x min, y min, z min, x max, y max, z max
//   962    6    z_level_flag of planes 0, 1 and 2, 3 x i16
//   968    56   0
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace translator {

constexpr int shape_header_size = 1024;
constexpr int shape_version_offset = 128;
constexpr int shape_jobplan_name_offset = 144;
constexpr int shape_name_field_size = 16;
using ShapeHeader = std::array<uint8_t, shape_header_size>;

/// The header of a 2-D or 3-D file from the drawing extents, the file name of `jobplan` (a
/// path or a bare name), `tool_slot_count` and the z_level_flag of planes 0 to 2.
void build_shape_header(ShapeHeader& header, bool three_d, const std::string& jobplan);
/// Tool slot word i: 3 in bits 0-4 and, from slot 1 on, (i mod 14) + 2 in bits 5-15.
uint16_t tool_slot_word(int slot);
/// True when the version text begins "3d": the header of a 3-D file.
bool shape_header_is_3d(const ShapeHeader& header);
/// The number at the start of the version text after its first character (0 when none).
double shape_version_number(const ShapeHeader& header);
/// The job plan name the header carries (up to 15 characters), without any directory or drive
/// it may name, so that a file can only name a job plan beside the shape files.
std::string shape_jobplan_name(const ShapeHeader& header);

} // namespace translator
