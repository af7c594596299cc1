/*
 * Runs the prompts on a fake machine with scripted keys and checks answers, bell counts, screen
 * rows and cursor shape. A test that wants the finished result scripts enough keys for the call to
 * return. One that wants the question itself scripts none: the hook set in SetUp then saves the
 * screen and throws InputEnded, which leaves the prompt before it can clear its row.
 */
#include "translator/shell/ui/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "platform/video.h"
#include "translator/shell/ui/keys.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

class Prompts : public ::testing::Test {
protected:
  FakeMachine fm;
  std::string screen_at_key; // the screen when a key was wanted after the scripted ones
  int cursor_start_at_key = -1;

  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    cursor_start = 6;
    cursor_end = 7;
    // The prompt settings are globals that outlive a test. Starting from -1 makes each test look
    // for "silent.bel" again instead of taking over an earlier result.
    silent_bell = -1;
    debug_trace = false;
    mouse_init(false);
    fm.m.on_input_end = [this] {
      screen_at_key = fm.screen();
      int end = 0;
      // The shape has to be read here, while the question still shows its cursor; the end line is
      // not needed.
      plat::video_get_cursor_shape(cursor_start_at_key, end);
      throw InputEnded{};
    };
  }
  // The answer letters of overlay questions come from messages 29 and 30.
  void load_answer_words(const std::string& yes, const std::string& no) {
    // The text block starts with an empty string at offset 0. The zeros are added as single
    // characters, since a "\0" literal would append nothing.
    std::string text = std::string(1, '\0') + yes + '\0' + no + '\0';
    std::string file;
    auto u16 = [&file](unsigned v) {
      file.push_back(static_cast<char>(v & 0xFF));
      file.push_back(static_cast<char>(v >> 8));
    };
    // The file holds 30, the text size, one offset for each message from 0 to 30, and the text, in
    // 16-bit words with the low byte first. Messages 0 to 28 point at the empty string. For "ja"
    // and "Nein" the size is 9, yes is at offset 1 and no at 4.
    u16(30);
    u16(static_cast<unsigned>(text.size()));
    for (int k = 0; k <= 28; ++k) u16(0);
    u16(1);
    u16(static_cast<unsigned>(2 + yes.size()));
    fm.put_file("ioms450.ovl", file + text);
    ASSERT_EQ(load_messages(), 0);
  }
  // A row of screen_at_key, trailing blanks removed.
  std::string row_at_key(int row) const {
    size_t start = 0;
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
};

TEST_F(Prompts, PressAnyKeyShowsTheTextAndReturnsTheKey) {
  fm.type("\x1bOP", false);
  EXPECT_EQ(press_any_key("Unable to open output CAD file", 3), key_f1);
  EXPECT_EQ(fm.row(3), std::string(80, ' '));
  EXPECT_EQ(fm.attr(3, 0), highlight_attr);

  fm.type("");
  EXPECT_THROW(press_any_key("Unable to open output CAD file", 3), InputEnded);
  // The text has 30 characters, so 30 blanks bring the notice to column 60.
  EXPECT_EQ(row_at_key(3), "Unable to open output CAD file" + std::string(30, ' ') + "press any key");
  EXPECT_EQ(fm.attr(3, 79), highlight_attr);
  EXPECT_EQ(fm.m.bell_count, 0);
}

TEST_F(Prompts, ALongMessageStaysReadableBeforeTheKeyNotice) {
  const std::string path = "KALDEX file: C:\\DRAW\\PROJECTS\\CUSTOMER\\PLATES\\";
  const struct {
    std::string text;
    // The lengths lie on both sides of the two limits: 59 is padded and 60 is not, 66 still fits
    // whole and 67 is cut.
    std::string row; // row 3 while the key is awaited
  } cases[] = {
      {std::string(59, 'E'), std::string(59, 'E') + " press any key"},
      {std::string(60, 'E'), std::string(60, 'E') + " press any key"},          // after the text
      {path + "PLATE1.CAM not found", path + "PLATE1.CAM not found press any key"}, // 66 characters
      {path + "PLATE01.CAM not found", path + "PLATE01.CAM not f... press any key"},
      {std::string(90, 'E'), std::string(63, 'E') + "... press any key"},
  };
  for (const auto& c : cases) {
    fm.type("");
    EXPECT_THROW(press_any_key(c.text, 3), InputEnded) << c.text;
    EXPECT_EQ(row_at_key(3), c.row) << c.text;
  }
}

TEST_F(Prompts, YesNoQuestionIgnoresOtherKeysWithABell) {
  const struct {
    const char* keys;
    // In the last case "1", F1 and "q" ring once each; the three bytes of F1 count as one key, and
    // its leading escape byte is not taken for Esc.
    int answer, bells;
  } cases[] = {{"xy", 1, 1}, {"Y", 1, 0}, {"n", 0, 0}, {"N", 0, 0}, {"\x1b", -1, 0}, {"1\x1bOPq\x1b", -1, 3}};
  for (const auto& c : cases) {
    fm.m.bell_count = 0;
    fm.type(c.keys, false);
    EXPECT_EQ(ask_yes_no("SHAPE file exists.  Replace? ", 1), c.answer) << c.keys;
    EXPECT_EQ(fm.m.bell_count, c.bells) << c.keys;
    EXPECT_EQ(fm.row(1), std::string(80, ' ')) << c.keys;
    int start = 0, end = 0;
    plat::video_get_cursor_shape(start, end);
    EXPECT_TRUE(start & plat::cursor_hidden_bit) << c.keys;
  }

  fm.type("");
  EXPECT_THROW(ask_yes_no("SHAPE file exists.  Replace? ", 1), InputEnded);
  EXPECT_EQ(row_at_key(1), "SHAPE file exists.  Replace?  Y/N");
  EXPECT_EQ(cursor_start_at_key, 6);
  int row = 0, col = 0;
  plat::video_get_cursor(row, col);
  EXPECT_EQ(row, 1);
  // The question has 29 characters and " Y/N " adds 5, so the cursor waits in column 34.
  EXPECT_EQ(col, 34);
}

TEST_F(Prompts, OverlayQuestionUsesTheAnswerLettersOfTheMessageFile) {
  load_answer_words("ja", "Nein");
  fm.type("yqJ", false);
  EXPECT_EQ(ask_overlay("Verzeichnis anlegen", true), 1);
  // One bell comes from `ring`, and one each from "y" and "q", because yes is "J" in this message
  // file.
  EXPECT_EQ(fm.m.bell_count, 3);
  fm.type("n", false);
  EXPECT_EQ(ask_overlay("Verzeichnis anlegen", false), 0);
  EXPECT_EQ(fm.m.bell_count, 3);
  fm.type("\x1b", false);
  EXPECT_EQ(ask_overlay("Verzeichnis anlegen", false), -1);

  fm.type("");
  EXPECT_THROW(ask_overlay("Verzeichnis anlegen", false), InputEnded);
  EXPECT_EQ(row_at_key(3), "Verzeichnis anlegen J/N?");
  EXPECT_EQ(fm.attr(3, 0), highlight_attr);
  EXPECT_EQ(fm.attr(3, 79), highlight_attr);
}

TEST_F(Prompts, SilentBelFoundOnceSilencesTheBell) {
  fm.put_file("SILENT.BEL", "");
  bell();
  EXPECT_EQ(silent_bell, 1);
  // The "x" is a wrong key that would ring if the bell were not silenced.
  fm.type("x\x1b", false);
  ask_yes_no("Replace?", 1);
  EXPECT_EQ(fm.m.bell_count, 0);
  EXPECT_EQ(fm.m.console_output, "");
}

TEST_F(Prompts, TheBellDecisionIsMadeOnFirstUse) {
  bell();
  EXPECT_EQ(silent_bell, 0);
  EXPECT_EQ(fm.m.bell_count, 1);
  fm.put_file("silent.bel", "");
  bell(); // looked for once per run
  EXPECT_EQ(fm.m.bell_count, 2);
}

TEST_F(Prompts, TraceShowsItsLineOnlyWhenSwitchedOn) {
  // No key is scripted, so a read here would end in InputEnded and fail the test.
  trace_line("tool_cnt = 4"); // off: no key is read
  EXPECT_EQ(fm.screen(), std::string(25, '\n'));

  debug_trace = true;
  fm.type("");
  EXPECT_THROW(trace_line("origin = 1.5, -2, 0"), InputEnded);
  EXPECT_EQ(row_at_key(0), "origin = 1.5, -2, 0");
  EXPECT_EQ(fm.attr(0, 79), highlight_attr);

  fm.type(" ", false);
  trace_line("tool_cnt = 4");
  EXPECT_TRUE(debug_trace);
  EXPECT_EQ(fm.row(0), std::string(80, ' '));
  EXPECT_EQ(fm.attr(0, 0), highlight_attr);
  // The literal is split because "d" is a hex digit and would otherwise become part of the \x1b
  // escape.
  fm.type("\x1b" "d", false); // Alt-D
  trace_line("tool_cnt = 4");
  EXPECT_FALSE(debug_trace);
}

} // namespace
} // namespace translator
