/*
 * Draws the main screen on a fake machine filled with x beforehand, so that both what is drawn and
 * what is cleared or left alone can be read back row by row.
 */
#include "translator/shell/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "platform/video.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;

TEST(MainScreen, TheBoxAndItsFourCentredLines) {
  FakeMachine fm;
  normal_attr = default_normal_attr;
  plat::video_set_cursor(0, 0);
  plat::video_write_cell('x', 0x4E, plat::screen_rows * plat::screen_cols); // what is cleared shows
  draw_main_screen();
  const std::string lines[] = {
      product_banner,
      "This Cartovalinkage converts part information from a KALDEX file",
      "to the Quillmax Integrated CAM System",
      "or from Quillmax back to KALDEX",
  };
  for (int i = 0; i < 4; ++i) {
    // Centring is over 79 columns and rounds down: the 37 characters of the second-to-last line
    // but one start at column 21.
    const size_t col = (79 - lines[i].size()) / 2;
    EXPECT_EQ(fm.row(10 + i).substr(col, lines[i].size()), lines[i]);
    EXPECT_EQ(fm.row(10 + i).find_first_not_of(" \xBA"), col);
  }
  EXPECT_NE(std::string(product_banner).find("5.2"), std::string::npos);
  EXPECT_EQ(fm.row(14), "\xBA" + std::string(78, ' ') + "\xBA");
  EXPECT_EQ(fm.row(9).substr(0, 2), "\xC9\xCD");
  EXPECT_EQ(fm.row(15).substr(78), "\xCD\xBC");
  EXPECT_EQ(fm.row(16), std::string(80, ' '));
  // The filler survives on row 8, so clearing began no higher than row 9.
  EXPECT_EQ(fm.row(8), std::string(80, 'x'));
}

} // namespace
} // namespace translator
