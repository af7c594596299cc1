// Reading a drawing in the KALDEX neutral CAD text format into the element store. The reader
// never reports a syntax error: what it does not know is skipped line by line, incomplete
// records are dropped, and only exhausted memory fails a read.
#pragma once

#include <cstdint>
#include <string>

namespace translator {

/// Opens the neutral file for reading in text mode; 1 when it is open, 0 when it could not be opened.
int16_t kaldex_open_drawing(const std::string& path);
/// Reads the open file to its end into element_table, pattern_table and the plane table, then runs the end-of-read steps; 0, or -1 when memory ran out.
int16_t kaldex_read_drawing();
/// Closes the file; 1 when it was closed, 0 when closing failed.
int16_t kaldex_close_drawing();

} // namespace translator
