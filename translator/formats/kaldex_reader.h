// Reading a drawing in the KALDEX neutral CAD text format into the element store. The reader
// never reports a syntax error: what it does not know is skipped line by line, incomplete
// records are dropped, and only exhausted memory fails a read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace translator {

/// Opens the neutral file for reading in text mode; false when it could not be opened.
bool kaldex_open_drawing(const std::string& path);
/// How a read of the open drawing ended.
enum class DrawingRead {
  complete,     // read to its end, the end-of-read steps done
  out_of_memory // an element could not be stored (the store showed why)
};

/// Elements of one CAD layer that were not translated: the job plan does not take the layer.
struct UntakenLayer {
  std::string name;
  int32_t elements = 0;
};

/// Reads the open file to its end into element_table, pattern_table and the plane table, then runs the end-of-read steps.
/// With `untaken`, it receives the layers whose elements were left out, in the order they were met.
DrawingRead kaldex_read_drawing(std::vector<UntakenLayer>* untaken = nullptr);
/// Closes the file; false when closing failed.
bool kaldex_close_drawing();

} // namespace translator
