#include "translator/shell/ui/keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/testing/fake_machine.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

class Keys : public ::testing::Test {
protected:
  FakeMachine fm;
  void SetUp() override { mouse_init(false); }
};

// Scan code -> key code of every extended key that has one; all other scan codes give 0.
const std::map<int, int> expected_codes = {
    {15, 143},                                                              // Shift-Tab
    {16, 209}, {17, 215}, {18, 197}, {19, 210}, {20, 212}, {21, 217},       // Alt-Q W E R T Y
    {22, 213}, {23, 201}, {24, 207}, {25, 208},                             // Alt-U I O P
    {30, 193}, {31, 211}, {32, 196}, {33, 198}, {34, 199}, {35, 200},       // Alt-A S D F G H
    {36, 202}, {37, 203}, {38, 204},                                        // Alt-J K L
    {44, 218}, {45, 216}, {46, 195}, {47, 214}, {48, 194}, {49, 206}, {50, 205}, // Alt-Z..M
    {59, 128}, {60, 129}, {61, 130}, {62, 131}, {63, 132},                  // F1..F5
    {64, 133}, {65, 134}, {66, 135}, {67, 136}, {68, 137},                  // F6..F10
    {71, 138}, {72, 141}, {73, 154}, {75, 139}, {77, 155},                  // Home Up PgUp Left Right
    {79, 140}, {80, 142}, {81, 156}, {82, 157}, {83, 158},                  // End Down PgDn Ins Del
    {84, 144}, {85, 145}, {86, 146}, {87, 147}, {88, 148},                  // Shift-F1..F5
    {89, 149}, {90, 150}, {91, 151}, {92, 152}, {93, 153},                  // Shift-F6..F10
    {94, 160}, {95, 161}, {96, 162}, {97, 163}, {98, 164},                  // Ctrl-F1..F5
    {99, 165}, {100, 166}, {101, 167}, {102, 168}, {103, 169},              // Ctrl-F6..F10
    {104, 224}, {105, 225}, {106, 226}, {107, 227}, {108, 228},             // Alt-F1..F5
    {109, 229}, {110, 230}, {111, 231}, {112, 232}, {113, 233},             // Alt-F6..F10
    {114, 174}, {115, 171}, {116, 187}, {117, 172}, {118, 188}, {119, 170}, // Ctrl-PrtSc..Ctrl-Home
    {120, 177}, {121, 178}, {122, 179}, {123, 180}, {124, 181},             // Alt-1..5
    {125, 182}, {126, 183}, {127, 184}, {128, 185}, {129, 176},             // Alt-6..9, Alt-0
    {130, 189}, {131, 190}, {132, 186},                                     // Alt-- Alt-= Ctrl-PgUp
};

TEST_F(Keys, EveryScanCodeTranslatesByTheTable) {
  for (int scan = 0; scan < 256; ++scan) {
    const auto it = expected_codes.find(scan);
    const int expected = it == expected_codes.end() ? 0 : it->second;
    EXPECT_EQ(scan_code_table[scan], expected) << "scan code " << scan;
    plat::kbd_push_key({0, static_cast<uint8_t>(scan)});
    EXPECT_EQ(read_key(), expected) << "scan code " << scan;
  }
}

TEST_F(Keys, TerminalKeysArriveAsKeyCodes) {
  const struct {
    const char* bytes;
    int code;
  } cases[] = {
      {"a", 'a'},          {"\r", key_enter},     {"\x1b", key_esc},      {"\x7f", key_backspace},
      {"\x18", key_ctrl_x}, {"\x1bOP", 128},      {"\x1b[21~", 137},      {"\x1b[1;2P", 144},
      {"\x1b[21;5~", 169}, {"\x1b[21;3~", 233},   {"\x1b[A", key_up},     {"\x1b[B", key_down},
      {"\x1b[D", key_left}, {"\x1b[C", key_right}, {"\x1b[H", key_home},  {"\x1b[F", key_end},
      {"\x1b[5~", key_pgup}, {"\x1b[6~", key_pgdn}, {"\x1b[2~", key_ins}, {"\x1b[3~", key_del},
      {"\x1b[Z", key_shift_tab}, {"\x1b" "d", key_alt_d}, {"\x1bZ", 218}, {"\x1b[1;5H", key_ctrl_home},
      {"\x1b[1;5F", key_ctrl_end}, {"\x1b[1;5D", key_ctrl_left}, {"\x1b[6;5~", key_ctrl_pgdn},
  };
  for (const auto& c : cases) {
    fm.type(c.bytes, false);
    EXPECT_EQ(read_key(), c.code) << "bytes " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(Keys, WaitingKeyIsKeptUntilRead) {
  EXPECT_EQ(key_waiting(), 0);
  fm.type("\x1b[A", false);
  EXPECT_EQ(key_waiting(), 1);
  EXPECT_EQ(key_waiting(), 1);
  EXPECT_EQ(read_key(), key_up);
  EXPECT_EQ(key_waiting(), 0);

  // An extended key without a code is still a key that was waiting.
  plat::kbd_push_key({0, 1});
  EXPECT_EQ(key_waiting(), 1);
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(key_waiting(), 0);
}

TEST_F(Keys, ReadingPastTheEndOfInputEndsTheProgram) {
  fm.type("q");
  EXPECT_EQ(read_key(), 'q');
  EXPECT_THROW(read_key(), InputEnded);
}

TEST_F(Keys, WaitKeyOrClickTakesKeysAndClicks) {
  fm.type("k", false);
  EXPECT_EQ(wait_key_or_click(), 'k'); // no mouse

  plat::mouse_script_present(true);
  mouse_init(false);
  ASSERT_TRUE(mouse_present());
  fm.type("m", false);
  EXPECT_EQ(wait_key_or_click(), 'm');

  // A press is answered once the button is let go (the release comes with the input).
  plat::mouse_script_state(80, 40, 1);
  fm.type("\x1b[<0;11;6m", false);
  EXPECT_EQ(wait_key_or_click(), 0);
  EXPECT_EQ(fm.m.mouse.buttons, 0);
  EXPECT_EQ(key_waiting(), 0);

  // A key typed before the release: one click, the wait sees the release behind the key, and
  // the key is read next.
  plat::mouse_script_state(80, 40, 1);
  fm.type("k\x1b[<0;11;6m", false);
  EXPECT_EQ(wait_key_or_click(), 0);
  EXPECT_EQ(fm.m.mouse.buttons, 0);
  EXPECT_EQ(wait_key_or_click(), 'k');
}

} // namespace
} // namespace translator
