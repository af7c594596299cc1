// The shape file writer: the element store of a From CAD run as a 2-D (".sh2", use_3d_shape 0)
// or 3-D (".sh3") shape file. After the 1024-byte header (shape_file_header.h) come tagged
// records: one tag byte, then the record.
//   TAG           RECORD
//   1 .. 10,      element of that kind: record_size(kind) bytes, then for polylines the
//   33 .. 35      vertices (24 bytes each, 48 with bit 15 of vertex_count), for splines the
//                 points (24 bytes each); the settings record (a point) comes first
//   103           plane record, 173 bytes (3-D: planes 3 and up)
//   102           standard view block, 1536 bytes (3-D)
//   40            pattern entry, 15 bytes, then exactly that many tagged element records (3-D)
//   255           end of data
// Points and full circles go out by the hole rules (holes.h); no record carries tag 84. 2-D
// files leave out helices, polylines and three-dimensional splines.
#pragma once

#include <string>

namespace translator {

/// Writes the whole shape file to an open handle, its header naming the job plan `jobplan`
/// (a path or a bare name); false as soon as a write failed.
bool write_shape_file(int handle, const std::string& jobplan);

/// How saving a shape file ended.
enum class ShapeSave {
  saved,        // the destination holds the complete new file
  not_created,  // the temporary file could not be created, or the destination may not be replaced (read-only)
  write_failed  // a write, the close or the replacing failed
};

/// Writes the shape file (as write_shape_file) under a fresh temporary name beside `dest_path` (one no file has yet)
/// and only when it is complete puts it in the destination's place. On failure the temporary
/// file is removed and an old destination stays untouched.
ShapeSave save_shape_file(const std::string& dest_path, const std::string& jobplan);

} // namespace translator
