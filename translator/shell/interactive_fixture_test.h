// The interactive translator started on a memory machine as the program starts: drive C: holds
// the example the way a user keeps it (drawings in C:\DRAW, shape files and the job plan in
// C:\SHAPES, remembered by "campath.su" and "defpath.su"), the message file comes from the
// build. Keys (and mouse reports) are scripted; when the script has ended and a key is wanted,
// the screen of that moment is kept and InputEnded is thrown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/menu.h"
#include "translator/shell/screen.h"
#include "translator/shell/start_up.h"

namespace translator {

inline std::string example_file(const std::string& name) {
  std::ifstream in(std::string(std::getenv("PROJECT_SOURCE_DIR")) + "/examples/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class Interactive : public ::testing::Test {
protected:
  plat::testing::FakeMachine fm;
  std::string screen_at_key; // the screen when a key was wanted after the scripted ones
  bool motion_at_key = false; // every pointer motion was being reported then

  void SetUp() override {
    ASSERT_NE(std::getenv("PROJECT_BIN_DIR"), nullptr);
    ASSERT_NE(std::getenv("PROJECT_SOURCE_DIR"), nullptr);
    fm.m.program_dir = std::getenv("PROJECT_BIN_DIR");
    fm.put_file("DRAW/plate.cam", example_file("plate.cam"));
    fm.put_file("SHAPES/mill.jsf", example_file("mill.jsf"));
    fm.put_file("dsKALDEX.csu", example_file("plate2d.csu"));
    fm.put_file("campath.su", "C:\\DRAW\\plate.cam\r\n");
    fm.put_file("defpath.su", "C:\\SHAPES\\plate\r\n");
    fm.m.on_input_end = [this] {
      screen_at_key = fm.screen();
      motion_at_key = fm.m.mouse.motion_reports;
      throw plat::testing::InputEnded{};
    };
  }
  void TearDown() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    debug_trace = false;
  }
  // Start-up as the program does it, with a mouse when `mouse` is set.
  void start(bool mouse = false) {
    shell = ShellState{};
    settings = ConversionSettings{};
    silent_bell = -1;
    debug_trace = false;
    current_item = 0;
    fm.m.mouse.present = mouse;
    start_up();
  }
  // Row `row` of the screen kept when the keys ran out, trailing blanks removed.
  std::string row_at_key(int row) const {
    size_t start = 0;
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
  // Text of the screen at (row, col), `length` characters.
  std::string text(int row, int col, size_t length) const { return fm.row(row).substr(static_cast<size_t>(col), length); }
  // True when the cell is in the highlight attribute.
  bool highlighted(int row, int col) const { return fm.attr(row, col) == highlight_attr; }
};

// An SGR mouse report for the terminal cell of a text position: motion, or a press/release of
// the left button.
inline std::string mouse_motion(int row, int col) {
  return "\x1b[<35;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M";
}
inline std::string mouse_press(int row, int col) {
  return "\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M";
}
inline std::string mouse_release(int row, int col) {
  return "\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "m";
}

} // namespace translator
