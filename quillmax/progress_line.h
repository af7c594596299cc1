// The progress line of a run on a terminal: a bar, files done of total, the rate, the time
// left and the failures so far, e.g.
//   [##########..........]  1000/2000 files  41.2 files/s  0:24 left  3 failed
#pragma once

#include <string>

namespace quillmax {

struct Progress {
  size_t done = 0;  // finished, failed ones among them
  size_t total = 0;
  size_t failed = 0;
  double seconds = 0.0; // since the first conversion started
};

/// The line without a line end, at most `width` characters.
std::string progress_line(const Progress& p, size_t width);

} // namespace quillmax
