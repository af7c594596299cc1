/*
 * Drives the installed reporter through the core report functions and checks what appears on a
 * simulated machine. Keys are scripted with type; once they run out, the input-end handler saves a
 * screen row and throws, which breaks out of the blocking key read. Tests can therefore inspect a
 * message exactly as it stood while waiting, before the key clears it.
 */
#include "translator/shell/screen_reporter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/core/reporter.h"
#include "translator/shell/shell_state.h"
#include "translator/geometry/memory_messages.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

class ScreenReporter : public ::testing::Test {
protected:
  FakeMachine fm;
  std::string row3_at_key; // row 3 when a key was wanted after the scripted ones

  // Resets the global screen attributes, bell choice and trace switch, since an earlier test may
  // have changed them. With silent_bell at -1 the bell looks for its file afresh on this test's
  // machine.
  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    silent_bell = -1;
    debug_trace = false;
    mouse_init(false);
    install_screen_reporter();
    // The row has to be copied before the throw, while the message is still being shown.
    fm.m.on_input_end = [this] {
      row3_at_key = fm.row(3);
      throw InputEnded{};
    };
  }
  // Row 3 as it stood when the key was wanted, trailing blanks removed.
  std::string message_at_key() const { return row3_at_key.substr(0, row3_at_key.find_last_not_of(' ') + 1); }
};

TEST_F(ScreenReporter, ErrorsRingTheBellNoticesDoNotAndBothWaitOnRowThree) {
  const struct {
    void (*report)(std::string_view);
    int bells;
  } cases[] = {{report_error, 1}, {report_notice, 0}};
  for (const auto& c : cases) {
    const int bells_before = fm.m.bell_count;
    // An empty script makes the very first key read hit the end of the input.
    fm.type("");
    EXPECT_THROW(c.report("Unable to open output CAD file"), InputEnded);
    // The text is 30 characters long, so 30 blanks bring the hint to column 60.
    EXPECT_EQ(message_at_key(), "Unable to open output CAD file" + std::string(30, ' ') + "press any key");
    EXPECT_EQ(fm.attr(3, 0), highlight_attr);
    EXPECT_EQ(fm.m.bell_count - bells_before, c.bells);
  }
}

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test program,
// and keys consumed there are not consumed here. Each case needs a key because the error message
// waits for one before the program ends.
TEST_F(ScreenReporter, AFatalErrorEndsABatchRunAsFailed) {
  // Interactive: the screen's end with the status asked for; batch: 2 and the message.
  fm.type("x");
  EXPECT_EXIT(memory_allocation_error(), ::testing::ExitedWithCode(0), "");
  shell.batch_mode = 1;
  batch_run_begin();
  fm.type("x");
  EXPECT_EXIT(memory_allocation_error(), ::testing::ExitedWithCode(2), "^shapexlat: Memory allocation error\n$");
  // The shell state is global, so batch mode would otherwise leak into later tests.
  shell = ShellState{};
}

// Esc must leave the caller's path untouched, although the proposed name was already on screen.
TEST_F(ScreenReporter, AFileNameIsAskedOnRowTwoWithTheExtensionForced) {
  std::string path = "C:\\PROPOSED.JSF";
  fm.type("\x1b");
  EXPECT_EQ(report_ask_file_name(path, "Enter Job Plan file:", ".jsf"), FileNameAnswer::cancelled);
  EXPECT_NE(fm.row(2).find("Enter Job Plan file:"), std::string::npos);
  EXPECT_NE(fm.row(2).find("C:\\PROPOSED.JSF"), std::string::npos);
  EXPECT_EQ(path, "C:\\PROPOSED.JSF");

  // Typing replaces the name after the directory, and the default extension replaces the typed one.
  fm.type("PLAN.XYZ\r");
  EXPECT_EQ(report_ask_file_name(path, "Enter Job Plan file:", ".jsf"), FileNameAnswer::given);
  EXPECT_EQ(path, "C:\\PLAN.jsf");
}

TEST_F(ScreenReporter, TraceLinesAreShownOnlyWhileTheTraceIsOn) {
  report_trace("tool_cnt = %d", 4); // off: nothing shown, no key read
  EXPECT_EQ(fm.row(0), std::string(80, ' '));
  debug_trace = true;
  // Replaces the handler from SetUp because trace lines appear on row 0. The saved text still goes
  // into row3_at_key, which message_at_key reads.
  fm.m.on_input_end = [this] {
    row3_at_key = fm.row(0);
    throw InputEnded{};
  };
  fm.type("");
  EXPECT_THROW(report_trace("origin = %g, %g", 1.5, -2.0), InputEnded);
  // The %g format drops trailing zeros, so -2.0 is shown as -2.
  EXPECT_EQ(message_at_key(), "origin = 1.5, -2");
}

} // namespace
} // namespace translator
