/*
 * Compares whole progress lines with the expected text, from a run not yet started to one that is
 * finished.
 */
#include "quillmax/progress_line.h"

#include <gtest/gtest.h>

namespace quillmax {
namespace {

TEST(ProgressLine, DoneOfTotalRateTimeLeftAndFailures) {
  struct Case {
    Progress p;
    size_t width;
    const char* line;
  };
  // In the second row 1000 files in 25 s give 40.0 files/s, so the other 1000 need 0:25. The last
  // row is the same progress cut at 30 characters.
  const Case cases[] = {
      {{0, 2000, 0, 0.0}, 79, "[....................]  0/2000 files"},
      {{1000, 2000, 3, 25.0}, 79, "[##########..........]  1000/2000 files  40.0 files/s  0:25 left  3 failed"},
      {{10, 40000, 0, 1.0}, 79, "[....................]  10/40000 files  10.0 files/s  1:06:39 left"},
      {{2000, 2000, 0, 50.0}, 79, "[####################]  2000/2000 files  40.0 files/s  0:00 left"},
      {{1000, 2000, 3, 25.0}, 30, "[##########..........]  1000/2"},
  };
  for (const Case& c : cases) EXPECT_EQ(progress_line(c.p, c.width), c.line);
}

} // namespace
} // namespace quillmax
