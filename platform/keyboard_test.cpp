/*
 * Feeds typed bytes, queued keys or a real pipe to a FakeMachine and checks what kbd_read and
 * kbd_poll hand out, plus the mouse state that reports leave behind. The end of input shows as a
 * thrown InputEnded, which also ends the read loop in console_bytes. The last test calls
 * kbd_decode directly, since waiting for more bytes shows only there.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include "platform/testing/fake_machine.h"

namespace plat {
namespace {

using testing::FakeMachine;
using testing::InputEnded;

// Everything the console calls hand out for the typed bytes, until input ends.
std::vector<int> console_bytes(const std::string& typed) {
  FakeMachine f;
  f.type(typed);
  std::vector<int> out;
  try {
    // The loop has no other way out: kbd_read must throw once the typed bytes are used up, or the
    // test hangs.
    for (;;) out.push_back(kbd_read());
  } catch (const InputEnded&) {
  }
  return out;
}

TEST(Keyboard, TerminalSequencesBecomePcKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    // An extended key fills two entries, 0 and its scan code, so Up is {0, 72}. Literals such as
    // "\x1b" "a" are split because a hex escape would swallow a following hex digit.
    std::vector<int> keys;
  } cases[] = {
      {"letters", "aZ", {'a', 'Z'}},
      {"enter from CR and LF", "\r\n", {13, 13}},
      {"backspace as DEL", "\x7f", {8}},
      {"ctrl-x", "\x18", {24}},
      {"up", "\x1b[A", {0, 72}},
      {"down app mode", "\x1bOB", {0, 80}},
      {"right left", "\x1b[C\x1b[D", {0, 77, 0, 75}},
      {"home end", "\x1b[H\x1b[F", {0, 71, 0, 79}},
      {"home end vt", "\x1b[1~\x1b[4~", {0, 71, 0, 79}},
      {"pgup pgdn ins del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {0, 73, 0, 81, 0, 82, 0, 83}},
      {"f1 f4 ss3", "\x1bOP\x1bOS", {0, 59, 0, 62}},
      {"f5 f10", "\x1b[15~\x1b[21~", {0, 63, 0, 68}},
      {"shift f1 f10", "\x1b[1;2P\x1b[21;2~", {0, 84, 0, 93}},
      {"ctrl f1 f10", "\x1b[1;5P\x1b[21;5~", {0, 94, 0, 103}},
      {"alt f1 f10", "\x1b[1;3P\x1b[21;3~", {0, 104, 0, 113}},
      {"shift-tab", "\x1b[Z", {0, 15}},
      {"linux console f1 f5", "\x1b[[A\x1b[[E", {0, 59, 0, 63}},
      {"alt letters", "\x1b" "a\x1bZ\x1bq", {0, 30, 0, 44, 0, 16}},
      {"alt-o, not the start of an SS3 key", "\x1bOx\x1bo\x1bO", {0, 24, 'x', 0, 24, 0, 24}},
      {"alt digits", "\x1b" "1\x1b" "0\x1b-\x1b=", {0, 120, 0, 129, 0, 130, 0, 131}},
      {"ctrl arrows", "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F", {0, 115, 0, 116, 0, 119, 0, 117}},
      {"ctrl pgup pgdn", "\x1b[5;5~\x1b[6;5~", {0, 132, 0, 118}},
      {"lone esc at end", "\x1b", {27}},
      {"esc then a key that cannot continue", "\x1b\x1b[A", {27, 0, 72}},
      {"esc then enter", "\x1b\r", {27, 13}},
      {"cut sequence at end of input", "\x1b[1;", {27, '[', '1', ';'}},
      {"unknown sequence swallowed", "\x1b[99~x", {'x'}},
      {"utf-8 box character to code page 437", "\xe2\x95\x94", {0xC9}},
  };
  // EXPECT_EQ carries on after a failure, so one run reports every wrong row by its name.
  for (const Case& c : cases) EXPECT_EQ(console_bytes(c.bytes), c.keys) << c.name;
}

TEST(Keyboard, MouseReportsMoveTheMouseAndMakeNoKey) {
  FakeMachine f;
  f.m.mouse.present = true;
  // Report cells count from 1 and a cell is 8 pixels wide and high: 11;6 gives x = (11 - 1) * 8 =
  // 80 and y = (6 - 1) * 8 = 40. A final M is a press, m a release.
  f.type("\x1b[<0;11;6M" "k\x1b[<0;12;6m");
  EXPECT_EQ(kbd_read(), 'k');
  EXPECT_EQ(f.m.mouse.x, 80);
  EXPECT_EQ(f.m.mouse.y, 40);
  // Still pressed: the read stopped at 'k', before the release report.
  EXPECT_EQ(f.m.mouse.buttons, 1);
  // This read applies the release at column 12 (x = 88) before it finds the input ended.
  EXPECT_THROW(kbd_read(), InputEnded);
  EXPECT_EQ(f.m.mouse.x, 88);
  EXPECT_EQ(f.m.mouse.buttons, 0);
}

TEST(Keyboard, PollingSeesEveryMouseReportOneByOne) {
  FakeMachine f;
  f.m.mouse.present = true;
  f.type("\x1b[<35;3;2M\x1b[<0;11;6M\x1b[<0;11;6mk"); // a move, then a press and a release
  // One poll takes one report and returns -1, so a polling program can see the press before the
  // release undoes it.
  EXPECT_EQ(kbd_poll(), -1);
  EXPECT_EQ(f.m.mouse.x, 16);
  EXPECT_EQ(f.m.mouse.y, 8);
  EXPECT_EQ(kbd_poll(), -1);
  EXPECT_EQ(f.m.mouse.buttons, 1);
  EXPECT_EQ(f.m.mouse.x, 80);
  EXPECT_EQ(kbd_poll(), -1);
  EXPECT_EQ(f.m.mouse.buttons, 0);
  EXPECT_EQ(kbd_poll(), 'k');
  EXPECT_THROW(kbd_poll(), InputEnded);
}

TEST(Keyboard, PollWithoutWaitingAndTheEndOfInput) {
  FakeMachine f;
  f.type("", false);
  EXPECT_EQ(kbd_poll(), -1); // nothing typed yet, input still open
  kbd_push_key(KeyPair{0, 59});
  // One queued key takes two polls: first the 0, then the scan code.
  EXPECT_EQ(kbd_poll(), 0);
  EXPECT_EQ(kbd_poll(), 59);
  kbd_end_input();
  // After the end a poll throws instead of returning -1, so a loop that only polls also ends.
  EXPECT_THROW(kbd_poll(), InputEnded);
  EXPECT_THROW(kbd_read(), InputEnded);
}

TEST(Keyboard, TheEndOfPipedInputEndsTheProgramWhateverErrnoHeld) {
  FakeMachine f;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "k", 1), 1);
  ::close(fds[1]);
  f.m.input_fd = fds[0];
  // The first pass takes the only byte; the later passes then meet the end of the pipe with a
  // stale errno that looks like a reason to retry.
  for (int stale : {0, EAGAIN, EINTR}) {
    errno = stale; // a read that meets the end of the pipe leaves errno as it was
    if (stale == 0) {
      EXPECT_EQ(kbd_read(), 'k');
      continue;
    }
    EXPECT_THROW(kbd_poll(), InputEnded) << "errno " << stale;
  }
  ::close(fds[0]);
}

TEST(Keyboard, DecodeWaitsForTheRestOfASequenceUnlessFinal) {
  MouseState mouse;
  KeyPair key;
  bool is_key = false;
  const uint8_t partial[] = {0x1b, '[', '1', '5'};
  EXPECT_EQ(kbd_decode(partial, sizeof partial, false, key, is_key, mouse), 0u);
  EXPECT_EQ(kbd_decode(partial, 1, false, key, is_key, mouse), 0u);
  // Only the Esc is used up; '[', '1' and '5' stay for later calls.
  EXPECT_EQ(kbd_decode(partial, sizeof partial, true, key, is_key, mouse), 1u);
  EXPECT_EQ(key.ascii, 27);
}

} // namespace
} // namespace plat
