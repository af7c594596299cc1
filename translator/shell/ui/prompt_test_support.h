// Test support for the interactive parts of the shell (file-name prompt, pick list, Dir_List):
// a memory machine with the built message file, scripted keys and mouse, and the screen as it
// was when a key was wanted after the scripted ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <utime.h>

#include "platform/mouse.h"
#include "platform/testing/fake_machine.h"
#include "platform/video.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/pick_list.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator::testing {

// Terminal bytes of keys.
inline const std::string key_bytes_up = "\x1b[A", key_bytes_down = "\x1b[B", key_bytes_right = "\x1b[C",
                         key_bytes_left = "\x1b[D", key_bytes_home = "\x1b[H", key_bytes_end = "\x1b[F",
                         key_bytes_pgdn = "\x1b[6~", key_bytes_f1 = "\x1bOP";

/// SGR mouse reports: a move to (row, col), and a press and release of a button there
/// (0 left, 2 right).
inline std::string mouse_move_to(int row, int col) {
  return "\x1b[<35;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M";
}
inline std::string mouse_click(int row, int col, int button = 0) {
  const std::string at = std::to_string(button) + ";" + std::to_string(col + 1) + ";" + std::to_string(row + 1);
  return "\x1b[<" + at + "M\x1b[<" + at + "m";
}

class ShellScreenTest : public ::testing::Test {
protected:
  plat::testing::FakeMachine fm;
  std::string screen_at_key; // the screen when a key was wanted after the scripted ones
  plat::ScreenState cells_at_key;
  int bells_at_key = 0;

  void SetUp() override {
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    fm.m.program_dir = bin;
    ASSERT_EQ(load_messages(), 0);
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    cursor_start = 6;
    cursor_end = 7;
    silent_bell = 0;
    pick_sort_order = sort_by_name;
    mouse_init(false);
    fm.m.on_input_end = [this] {
      screen_at_key = fm.screen();
      cells_at_key = fm.m.screen;
      bells_at_key = fm.m.bell_count;
      throw plat::testing::InputEnded{};
    };
  }
  void with_mouse() {
    plat::mouse_script_present(true);
    mouse_init(false);
  }
  /// A row of screen_at_key, trailing blanks removed.
  std::string row_at_key(int row) const {
    size_t start = 0;
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
  /// The attribute of a cell of the screen at that moment.
  int attr_at_key(int row, int col) const { return cells_at_key.cells[static_cast<size_t>(row * 80 + col)].attr; }
  /// A file of `size` bytes on drive C: changed at the given local time.
  void put_dated_file(const std::string& relative, size_t size, int year, int month, int day, int hour, int minute) {
    fm.put_file(relative, std::string(size, 'x'));
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    utimbuf times{};
    times.actime = times.modtime = std::mktime(&t);
    ASSERT_EQ(utime((fm.drive_c + "/" + relative).c_str(), &times), 0);
  }
  void make_dir(const std::string& relative) { std::filesystem::create_directories(fm.drive_c + "/" + relative); }
};

} // namespace translator::testing
