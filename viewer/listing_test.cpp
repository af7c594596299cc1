/*
 * Compares the complete listing of a small 2-D shape file with its expected text. The file and its
 * job plan are written to a scratch folder, loaded through load_file and printed by listing_text,
 * so loading, column widths and counts are checked in one pass. The helpers split the text and
 * compare by position.
 */
#include "viewer/listing.h"

#include <gtest/gtest.h>

#include "viewer/load_file.h"
#include "viewer/viewer_fixture_test.h"

namespace viewer {
namespace {

using testing::Scratch;

// Cuts at line breaks and drops them. An empty line gives an empty string, and text after the last
// break is ignored: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return lines;
}

void expect_lines(const std::string& text, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = lines_of(text);
  // Runs to the longer of the two lists, so missing and surplus lines are reported as well. The
  // checks do not stop the test, which lets one run show all the differences.
  for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    EXPECT_EQ(i < lines.size() ? lines[i] : "(missing)", i < expected.size() ? expected[i] : "(none)")
        << "line " << i + 1;
  }
}

TEST(Listing, SmallShapeFileLineForLine) {
  Scratch s;
  testing::small_shape_file().save(s.path("part.sh2"));
  // Saved in lower case while the header names "T.JSF", so finding it also proves that the search
  // beside the shape file ignores case.
  testing::write_text(s.path("t.jsf"), testing::jobplan_text({"OUTLINE"}));
  ViewDrawing d;
  std::string error;
  // The job plan is left empty on purpose, to make the loader look for it by the name in the
  // header.
  ASSERT_EQ(load_file({s.path("part.sh2"), testing::source_dir() + "/examples/plate2d.csu", "", false}, d, error),
            LoadStatus::loaded)
      << error;
  // The line from (0, 0) to (10, 0) and the arc back to (0, 0) form the one closed contour. The
  // point is a hole of diameter 6 on the tool layer, and the 50 slot words fill five lines of ten.
  // No plane, view or pattern section is expected.
  expect_lines(listing_text(d), {
      "file      part.sh2",
      "type      2-D shape file",
      "settings  " + testing::source_dir() + "/examples/plate2d.csu",
      "version   \"v4.00\" (4)",
      "job plan  \"T.JSF\", read from " + s.path("t.jsf"),
      "extents   x -1 .. 11, y -2 .. 7.5, z -5 .. 0",
      "tool slot words (50)",
      "          0x0003 0x0063 0x0083 0x00A3 0x00C3 0x00E3 0x0103 0x0123 0x0143 0x0163",
      "          0x0183 0x01A3 0x01C3 0x01E3 0x0043 0x0063 0x0083 0x00A3 0x00C3 0x00E3",
      "          0x0103 0x0123 0x0143 0x0163 0x0183 0x01A3 0x01C3 0x01E3 0x0043 0x0063",
      "          0x0083 0x00A3 0x00C3 0x00E3 0x0103 0x0123 0x0143 0x0163 0x0183 0x01A3",
      "          0x01C3 0x01E3 0x0043 0x0063 0x0083 0x00A3 0x00C3 0x00E3 0x0103 0x0123",
      "z levels  plane 0: 0, plane 1: 0, plane 2: 0",
      "",
      "records   4",
      "    #  kind      layer     plane  op ch  top/depth  clear      fields",
      "    0  settings  1             0  0  0  0          5          at (0, 0, 0)",
      "    1  line      1             0  1  0  0          5          start (0, 0, -5) end (10, 0, -5)",
      "    2  arc       1             0  1  1  0          5          start (10, 0, -5) end (0, 0, -5) "
      "centre (5, 0, -5) radius 5 ccw",
      "    3  point     tool 2        0  1  0  7.5        5          at (5, 2.25, 0) drilled hole, tool 6",
      "",
      "summary",
      "  elements  3",
      "    point                                1",
      "    line                                 1",
      "    arc                                  1",
      "  layers    2",
      "    1 OUTLINE                            2",
      "    tool 2 DRILL                         1",
      "  contours  1 (1 closed, 0 open)",
      "  holes     1",
      "    tool 2 DRILL, drilled 6              1",
  });
}

} // namespace
} // namespace viewer
