/*
 * Checks cell writing, window scrolling and the character table through the public video calls,
 * each screen test on its own fake machine.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"

namespace plat {
namespace {

using testing::FakeMachine;

TEST(Video, WriteCellRepeatsWithoutMovingTheCursorAndStopsAtTheScreenEnd) {
  FakeMachine f;
  video_set_cursor(0, 78);
  // Two copies fill columns 78 and 79 of row 0, and the other two wrap to columns 0 and 1 of row
  // 1.
  video_write_cell('x', 0x70, 4);
  int r = 0, c = 0;
  video_get_cursor(r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 78);
  EXPECT_EQ(f.row(0).substr(78), "xx");
  EXPECT_EQ(f.row(1).substr(0, 3), "xx ");
  EXPECT_EQ(f.attr(1, 1), 0x70);
  video_set_cursor(24, 79);
  // The cursor is on the last cell, so one copy lands and four are dropped.
  video_write_cell('y', 7, 5);
  EXPECT_EQ(f.row(24)[79], 'y');
}

TEST(Video, ScrollAndClearAWindow) {
  FakeMachine f;
  for (int row = 0; row < 4; ++row) {
    video_set_cursor(row, 0);
    video_write_cell(static_cast<uint8_t>('0' + row), 7, 3);
  }
  // Only column 1 scrolls: its digits 0, 1, 2, 3 become 1, 2, 3, blank, while columns 0 and 2 keep
  // theirs.
  video_scroll_up(1, 0x17, 0, 1, 3, 1);
  EXPECT_EQ(f.row(0).substr(0, 3), "010");
  EXPECT_EQ(f.row(3).substr(0, 3), "3 3");
  EXPECT_EQ(f.attr(3, 1), 0x17);
  video_scroll_down(0, 7, 0, 0, 24, 79); // 0 lines clears the window
  EXPECT_EQ(f.screen(), std::string(25, '\n'));
}

TEST(Video, CodePage437Glyphs) {
  EXPECT_EQ(cp437_to_unicode(0xC9), U'\u2554');
  EXPECT_EQ(cp437_to_unicode(0xBA), U'\u2551');
  EXPECT_EQ(cp437_to_unicode(0xB0), U'\u2591');
  EXPECT_EQ(cp437_to_unicode(0x07), U'\u2022');
  EXPECT_EQ(cp437_to_unicode('A'), U'A');
}

} // namespace
} // namespace plat
