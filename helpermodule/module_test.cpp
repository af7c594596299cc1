// The services through the loaded module, running on the test's fake machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpermodule/ioaux.h"
#include "helpermodule/param_block.h"
#include "helpermodule/testing/loaded_module.h"
#include "platform/dos_file.h"
#include "platform/mouse.h"
#include "platform/testing/fake_machine.h"
#include "platform/vectors.h"

namespace {

using ioaux::block_word;
using ioaux::make_block;
using ioaux::make_write_string_block;

class ModuleTest : public ::testing::Test {
protected:
  plat::testing::FakeMachine fake;
  ioaux::testing::LoadedModule module = ioaux::testing::load_fresh_module();

  std::vector<uint8_t> run(std::vector<uint8_t> block) {
    ioaux::testing::call(module, block);
    return block;
  }
  uint16_t result_of(uint16_t service, const std::vector<uint16_t>& args) {
    return block_word(run(make_block(service, args)), 1);
  }
};

int host_handler(int, int) { return plat::critical_retry; }

// --- binding ---------------------------------------------------------------------------------

TEST_F(ModuleTest, ModuleRunsOnWhicheverMachineTheHostInstalled) {
  run(make_write_string_block(0x70, "one", 0, 0));
  EXPECT_EQ(fake.row(0).substr(0, 3), "one");
  plat::Machine other;
  plat::machine_install(&other);
  run(make_write_string_block(0x70, "two", 0, 0));
  plat::machine_install(&fake.m);
  EXPECT_EQ(other.screen.cells[1].ch, 'w');
  EXPECT_EQ(fake.row(0).substr(0, 3), "one");
}

TEST_F(ModuleTest, UnknownServicesAreRefusedAndTouchNothing) {
  fake.m.mouse.present = true;
  plat::critical_vector_set(host_handler);
  const std::string screen_before = fake.screen();
  for (uint16_t service : {1, 9, 0x100, 0xFFFF}) {
    const std::vector<uint8_t> sent = make_block(service, {1, 0x70, 2, 3});
    std::vector<uint8_t> block = run(sent);
    EXPECT_EQ(block_word(block, 1), ioaux::result_refused) << "service " << service;
    block[2] = sent[2];
    block[3] = sent[3];
    EXPECT_EQ(block, sent) << "service " << service;
  }
  EXPECT_EQ(fake.screen(), screen_before);
  EXPECT_EQ(fake.m.mouse.reset_count, 0);
  EXPECT_EQ(plat::critical_vector_get(), host_handler);
}

// --- service 0: critical-error handler -------------------------------------------------------

TEST_F(ModuleTest, InstallFailsCriticalErrorsAndRestorePutsTheHostVectorBack) {
  plat::critical_vector_set(host_handler);
  result_of(ioaux::service_critical_error, {1});
  EXPECT_NE(plat::critical_vector_get(), host_handler);
  EXPECT_EQ(plat::critical_raise(plat::dos_not_ready, 0), plat::critical_fail);
  result_of(ioaux::service_critical_error, {0});
  EXPECT_EQ(plat::critical_vector_get(), host_handler);
  EXPECT_EQ(plat::critical_raise(plat::dos_not_ready, 0), plat::critical_retry);
}

TEST_F(ModuleTest, AnyNonZeroWordInstalls) {
  plat::critical_vector_set(host_handler);
  result_of(ioaux::service_critical_error, {0x8000});
  EXPECT_EQ(plat::critical_raise(plat::dos_not_ready, 0), plat::critical_fail);
}

TEST_F(ModuleTest, InstallingTwiceKeepsTheModuleHandlerAfterRestore) {
  plat::critical_vector_set(host_handler);
  result_of(ioaux::service_critical_error, {1});
  result_of(ioaux::service_critical_error, {1});
  result_of(ioaux::service_critical_error, {0});
  EXPECT_NE(plat::critical_vector_get(), host_handler);
  EXPECT_EQ(plat::critical_raise(plat::dos_not_ready, 0), plat::critical_fail);
}

TEST_F(ModuleTest, RestoreWithoutInstallKeepsTheHostVector) {
  plat::critical_vector_set(host_handler);
  result_of(ioaux::service_critical_error, {0});
  EXPECT_EQ(plat::critical_vector_get(), host_handler);
}

// --- service 2: delay ------------------------------------------------------------------------

TEST_F(ModuleTest, DelayOfNothingReturnsWithoutReadingTheClockAfterCalibration) {
  fake.m.clock.real = true;
  result_of(ioaux::service_delay, {0}); // the first call calibrates on the real clock
  // Now any clock read would move the test clock on.
  fake.m.clock.real = false;
  fake.m.clock.us_per_read = 1000;
  const int64_t before = fake.m.clock.test_us;
  for (uint16_t duration : {0, 0xFFFF, 0x8000}) {
    EXPECT_EQ(result_of(ioaux::service_delay, {duration}), 0);
  }
  EXPECT_EQ(fake.m.clock.test_us, before);
}

TEST_F(ModuleTest, DelayOnAStoppedClockReturns) {
  fake.m.clock.real = false;
  fake.m.clock.us_per_read = 0;
  EXPECT_EQ(result_of(ioaux::service_delay, {10000}), 0);
  EXPECT_EQ(result_of(ioaux::service_delay, {10000}), 0);
}

// --- service 3: write string -----------------------------------------------------------------

TEST_F(ModuleTest, WriteStringPutsEachCharacterWithTheAttribute) {
  run(make_write_string_block(0x70, "AB", 10, 5));
  EXPECT_EQ(fake.row(5).substr(9, 4), " AB ");
  EXPECT_EQ(fake.attr(5, 10), 0x70);
  EXPECT_EQ(fake.attr(5, 11), 0x70);
  EXPECT_EQ(fake.attr(5, 12), 0x07);
  EXPECT_EQ(fake.m.screen.cursor_row, 5);
  EXPECT_EQ(fake.m.screen.cursor_col, 11);
}

TEST_F(ModuleTest, WriteStringStaysOnItsRowAndOnTheScreen) {
  struct Case {
    const char* name;
    std::string text;
    int column, row;
    std::string row_text; // the row afterwards; empty: nothing written, cursor not moved
  };
  const Case cases[] = {
      {"ends at the last column", "XYZ", 78, 7, std::string(78, ' ') + "XY"},
      {"starts past the last column", "XYZ", 80, 7, ""},
      {"row past the screen", "XYZ", 0, 25, ""},
      {"negative row", "XYZ", 0, -1, ""},
      {"negative column", "XYZ", -3, 7, ""},
      {"empty text", "", 4, 7, ""},
  };
  const std::string blank_screen = fake.screen();
  for (const Case& c : cases) {
    fake.m.screen = plat::ScreenState{};
    fake.m.screen.cursor_row = 2;
    fake.m.screen.cursor_col = 3;
    run(make_write_string_block(0x1E, c.text, static_cast<uint16_t>(c.column),
                                static_cast<uint16_t>(c.row)));
    if (c.row_text.empty()) {
      EXPECT_EQ(fake.screen(), blank_screen) << c.name;
      EXPECT_EQ(fake.m.screen.cursor_row, 2) << c.name;
      EXPECT_EQ(fake.m.screen.cursor_col, 3) << c.name;
    } else {
      EXPECT_EQ(fake.row(c.row), c.row_text) << c.name;
      EXPECT_EQ(fake.row(c.row + 1), std::string(80, ' ')) << c.name;
      EXPECT_EQ(fake.m.screen.cursor_row, c.row) << c.name;
      EXPECT_EQ(fake.m.screen.cursor_col, 79) << c.name;
    }
  }
}

TEST_F(ModuleTest, WriteStringEndsAtTheZeroOrTheCount) {
  // Words 0 to 3, then n text bytes, then column 4 and row 1.
  for (const std::vector<uint8_t>& text :
       {std::vector<uint8_t>{'A', 'B'}, std::vector<uint8_t>{'A', 'B', 0, 'Z'}}) {
    fake.m.screen = plat::ScreenState{};
    std::vector<uint8_t> block = make_block(3, {0x07, static_cast<uint16_t>(text.size())});
    block.insert(block.end(), text.begin(), text.end());
    block.insert(block.end(), {4, 0, 1, 0});
    run(block);
    EXPECT_EQ(fake.row(1).substr(0, 8), "    AB  ") << "n = " << text.size();
  }
}

// --- services 4 to 8: mouse ------------------------------------------------------------------

TEST_F(ModuleTest, MouseInitWithoutMouseReturnsZeroAndChangesNothing) {
  fake.m.mouse.show_level = 3;
  fake.m.mouse.x = 17;
  fake.m.mouse.max_x = 300;
  const plat::MouseState before = fake.m.mouse;
  EXPECT_EQ(result_of(ioaux::service_mouse_init, {7}), 0);
  EXPECT_EQ(fake.m.mouse.show_level, before.show_level);
  EXPECT_EQ(fake.m.mouse.x, before.x);
  EXPECT_EQ(fake.m.mouse.y, before.y);
  EXPECT_EQ(fake.m.mouse.max_x, before.max_x);
  EXPECT_EQ(fake.m.mouse.screen_mask, before.screen_mask);
  EXPECT_EQ(fake.m.mouse.cursor_mask, before.cursor_mask);
}

TEST_F(ModuleTest, MouseInitSetsUpTheTextCursorByStyle) {
  struct Case {
    uint16_t style, screen_mask, cursor_mask;
  };
  for (const Case& c : {Case{7, 0x0000, 0x0F18}, Case{0, 0xFFFF, 0x7700}, Case{8, 0xFFFF, 0x7700}}) {
    fake.m.mouse = plat::MouseState{};
    fake.m.mouse.present = true;
    fake.m.mouse.max_x = 100;
    fake.m.mouse.min_y = 50;
    EXPECT_EQ(result_of(ioaux::service_mouse_init, {c.style}), 1) << "style " << c.style;
    const plat::MouseState& mouse = fake.m.mouse;
    EXPECT_EQ(mouse.screen_mask, c.screen_mask) << "style " << c.style;
    EXPECT_EQ(mouse.cursor_mask, c.cursor_mask) << "style " << c.style;
    EXPECT_EQ(mouse.cursor_type, 0);
    EXPECT_EQ(mouse.min_x, 0);
    EXPECT_EQ(mouse.max_x, 639);
    EXPECT_EQ(mouse.min_y, 0);
    EXPECT_EQ(mouse.max_y, 199);
    EXPECT_EQ(mouse.x, 632);
    EXPECT_EQ(mouse.y, 192);
    EXPECT_EQ(mouse.show_level, -2); // hidden by the reset and once more by the service
  }
}

TEST_F(ModuleTest, HideAndShowMoveThePointerCounter) {
  fake.m.mouse.present = true;
  result_of(ioaux::service_mouse_init, {7});
  result_of(ioaux::service_mouse_show, {});
  result_of(ioaux::service_mouse_show, {});
  EXPECT_EQ(fake.m.mouse.show_level, 0);
  result_of(ioaux::service_mouse_hide, {});
  EXPECT_EQ(fake.m.mouse.show_level, -1);
}

TEST_F(ModuleTest, ReadMouseReportsCellAndMovedBit) {
  fake.m.mouse.present = true;
  result_of(ioaux::service_mouse_init, {7});
  result_of(ioaux::service_mouse_set_position, {12, 9});
  EXPECT_EQ(fake.m.mouse.x, 96);
  EXPECT_EQ(fake.m.mouse.y, 72);

  std::vector<uint8_t> same = run(make_block(ioaux::service_mouse_read, {0xFFFF, 12, 9}));
  EXPECT_EQ(block_word(same, 2), 0);
  EXPECT_EQ(block_word(same, 3), 12);
  EXPECT_EQ(block_word(same, 4), 9);

  // Within the same cell the bit stays off; one cell on, in either direction, it comes on.
  struct Case {
    int x, y;
    uint16_t status, column, row;
  };
  const Case cases[] = {{103, 79, 0x00, 12, 9}, {104, 72, 0x80, 13, 9},
                        {96, 71, 0x80, 12, 8},  {639, 199, 0x80, 79, 24}};
  for (const Case& c : cases) {
    plat::mouse_script_state(c.x, c.y, 0);
    std::vector<uint8_t> block = run(make_block(ioaux::service_mouse_read, {0, 12, 9}));
    EXPECT_EQ(block_word(block, 2), c.status) << "at " << c.x << "," << c.y;
    EXPECT_EQ(block_word(block, 3), c.column) << "at " << c.x << "," << c.y;
    EXPECT_EQ(block_word(block, 4), c.row) << "at " << c.x << "," << c.y;
  }
}

TEST_F(ModuleTest, ReadMouseButtonBits) {
  fake.m.mouse.present = true;
  struct Case {
    int buttons;
    uint16_t status;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{2, 2}, Case{3, 6}, Case{4, 0}, Case{7, 6}}) {
    plat::mouse_script_state(8, 8, c.buttons);
    std::vector<uint8_t> block = run(make_block(ioaux::service_mouse_read, {0, 1, 1}));
    EXPECT_EQ(block_word(block, 2), c.status) << "buttons " << c.buttons;
  }
}

} // namespace
