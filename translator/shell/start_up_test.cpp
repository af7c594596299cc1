/*
 * Runs start_up() on a fake machine with a message file, path files and colours but no settings
 * file, then checks the globals, the screen and the critical-error handler. The globals are reset
 * first, since start_up() writes into them.
 */
#include "translator/shell/start_up.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_file.h"
#include "platform/testing/fake_machine.h"
#include "platform/vectors.h"
#include "platform/video.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

TEST(StartUp, ReadsTheFilesOfDriveCAndDrawsTheMainScreen) {
  plat::testing::FakeMachine fm;
  shell = ShellState{};
  settings = ConversionSettings{};
  // The length is given because the data contains zero bytes, at which a plain C string would end.
  fm.put_file("ioms450.ovl", std::string("\x01\x00\x05\x00\x00\x00\x01\x00\x00Yes\x00", 13));
  fm.put_file("campath.su", "C:\\DRAW\\PART7.CAM\r\n");
  fm.put_file("defpath.su", "C:\\SHAPES\\PART7.SH2\r\n");
  fm.put_file("scolor.su", "a>1\nb>15\nc>7\nd>1\n");
  settings.use_3d_shape = 1;  // the defaults come back when there is no settings file

  start_up();

  EXPECT_EQ(plat::critical_raise(plat::dos_not_ready, 0), plat::critical_fail);
  EXPECT_STREQ(message(1), "Yes");
  EXPECT_EQ(settings.use_3d_shape, 0);
  EXPECT_EQ(shell.cad_dir, "C:\\DRAW\\");
  EXPECT_EQ(shell.shape_name, "PART7");
  // 1 * 16 + 15, from the a and b values in scolor.su.
  EXPECT_EQ(normal_attr, 0x1F);
  EXPECT_NE(fm.row(10).find(product_banner), std::string::npos);
  EXPECT_EQ(fm.attr(10, 1), 0x1F);
  EXPECT_EQ(fm.row(0), std::string(80, ' '));
  int start = 0, end = 0;
  plat::video_get_cursor_shape(start, end);
  EXPECT_TRUE(start & plat::cursor_hidden_bit);
  // Puts the changed colours back for later tests in this process.
  normal_attr = default_normal_attr;
  highlight_attr = default_highlight_attr;
}

} // namespace
} // namespace translator
