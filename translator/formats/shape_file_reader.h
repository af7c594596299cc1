// The shape file reader of a To CAD run: the records of a 2-D or 3-D shape file (layout in
// shape_file_writer.h) into read_table, the plane table, the view block and the pattern table,
// with the job plan named in the header read into the export tables.
//
// A shape file is outside input. Every count in it is only believed as far as the file holds
// the bytes; a file cut anywhere, or one with more elements, planes or patterns than their
// tables hold, ends the read with "Error occurred while reading file" and keeps what was read.
#pragma once

#include <string>

namespace translator {

/// Reads the shape file at `path`, and the job plan its header names from `jobplan_folder` (a
/// DOS folder ending in a backslash, or ""), or `jobplan` instead when it is given, asking for
/// another name when `may_ask` is set; true when elements were read, false after a message
/// (file not opened, read error, no elements) or when the job plan step was left. Running out
/// of memory ends the program.
bool read_shape_file(const std::string& path, const std::string& jobplan_folder, bool may_ask,
                     const std::string& jobplan = {});

} // namespace translator
