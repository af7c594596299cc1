#include "platform/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/terminal_render.h"
#include "platform/testing/pty_child.h"

namespace plat {
namespace {

using testing::PtyChild;

// ---- The byte strings of a draw -------------------------------------------------------------

Cell& at(TerminalFrame& f, int row, int col) { return f.cells[row * screen_cols + col]; }

TerminalFrame blank_frame(uint8_t attr = 0x07) {
  TerminalFrame f;
  for (Cell& c : f.cells) c = Cell{' ', attr};
  return f;
}

// Draws `f` on the terminal `shown` describes; returns the bytes sent.
std::string paint(TerminalShown& shown, const TerminalFrame& f, int rows = 25, int cols = 80,
                  ColourCodes codes = ColourCodes::palette256) {
  std::string out;
  TerminalCaps caps;
  caps.colours = codes;
  terminal_render(shown, f, rows, cols, caps, out);
  return out;
}

TEST(TerminalRender, FirstDrawPaintsEverythingThenOnlyChangedCellsAreSent) {
  TerminalShown shown;
  TerminalFrame f = blank_frame();
  at(f, 0, 0).ch = 'A';
  at(f, 24, 79).ch = 'Z';
  std::string first = paint(shown, f);
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J\x1b[H\x1b[0;38;5;248;48;5;16mA ", 0), 0u) << first;
  EXPECT_NE(first.find(" Z"), std::string::npos);
  EXPECT_NE(first.find("\x1b[?25l"), std::string::npos); // the hidden cursor is hidden

  EXPECT_EQ(paint(shown, f), ""); // nothing changed, nothing sent

  at(f, 10, 5).ch = 'X';
  EXPECT_EQ(paint(shown, f), "\x1b[11;6HX");
  at(f, 10, 5).ch = 'Y';
  at(f, 10, 6).ch = 'Y'; // one run: no move between
  EXPECT_EQ(paint(shown, f), "\x1b[11;6HYY");
}

TEST(TerminalRender, CursorMovesAreShort) {
  struct Case {
    int row2, col2;   // second changed cell; the first is at (5, 10)
    uint8_t gap_attr; // colours of the cells after the first one
    const char* expected;
  } cases[] = {
      {5, 11, 0x07, "\x1b[6;11HXY"},          // adjacent
      {5, 13, 0x07, "\x1b[6;11HX  Y"},        // passes over two cells in the same colours
      {5, 13, 0x70, "\x1b[6;11HX\x1b[2CY"},   // cells in other colours are not written again
      {5, 12, 0x70, "\x1b[6;11HX\x1b[CY"},
      {5, 30, 0x07, "\x1b[6;11HX\x1b[19CY"},  // a long gap: move right
      {6, 0, 0x07, "\x1b[6;11HX\x1b[7HY"},    // another row
      {6, 3, 0x07, "\x1b[6;11HX\x1b[7;4HY"},
  };
  for (const Case& c : cases) {
    TerminalShown shown;
    TerminalFrame f = blank_frame();
    for (int col = 11; col < 80; ++col) at(f, 5, col).attr = c.gap_attr;
    for (int col = 0; col < 80; ++col) at(f, 6, col).attr = c.gap_attr;
    paint(shown, f); // ends in the colours 0x07 of the last row
    at(f, 5, 10) = Cell{'X', 0x07};
    at(f, c.row2, c.col2) = Cell{'Y', 0x07};
    EXPECT_EQ(paint(shown, f), c.expected) << "second cell at " << c.row2 << "," << c.col2;
  }
}

TEST(TerminalRender, AttributesBecomeThePcColours) {
  struct Case {
    uint8_t from, to;
    ColourCodes codes;
    const char* sgr;
  } cases[] = {
      {0x07, 0x1E, ColourCodes::palette256, "\x1b[38;5;227;48;5;19m"},  // yellow on blue
      {0x1E, 0x1F, ColourCodes::palette256, "\x1b[38;5;231m"},          // only the foreground
      {0x07, 0x06, ColourCodes::palette256, "\x1b[38;5;130m"},          // brown
      {0x07, 0x78, ColourCodes::palette256, "\x1b[38;5;240;48;5;248m"}, // dark grey on light grey
      {0x07, 0x4C, ColourCodes::palette256, "\x1b[38;5;203;48;5;124m"}, // light red on red
      {0x07, 0x87, ColourCodes::palette256, "\x1b[5m"},                 // bit 7: blink
      {0x87, 0x07, ColourCodes::palette256, "\x1b[25m"},
      {0x07, 0xF0, ColourCodes::palette256, "\x1b[38;5;16;48;5;248;5m"}, // blink, background 7
      {0x07, 0x1E, ColourCodes::truecolour, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
      {0x07, 0x06, ColourCodes::truecolour, "\x1b[38;2;170;85;0m"},
      {0x07, 0x5D, ColourCodes::truecolour, "\x1b[38;2;255;85;255;48;2;170;0;170m"},
      {0x07, 0x1E, ColourCodes::ansi8, "\x1b[1;33;44m"},  // bright yellow: bold brown
      {0x1E, 0x14, ColourCodes::ansi8, "\x1b[22;31m"},    // red, no longer bright
      {0x07, 0x0F, ColourCodes::ansi8, "\x1b[1m"},        // white: bold light grey
      {0x07, 0x63, ColourCodes::ansi8, "\x1b[36;43m"},    // cyan on brown
  };
  for (const Case& c : cases) {
    TerminalShown shown;
    TerminalFrame f = blank_frame(c.from);
    paint(shown, f, 25, 80, c.codes);
    at(f, 0, 0) = Cell{'A', c.to};
    EXPECT_EQ(paint(shown, f, 25, 80, c.codes), std::string("\x1b[H") + c.sgr + "A")
        << std::hex << int(c.from) << " -> " << int(c.to);
  }
  // A terminal in an unknown state first gets the full set.
  TerminalShown fresh;
  std::string out = paint(fresh, blank_frame(0x1E));
  EXPECT_NE(out.find("\x1b[0;38;5;227;48;5;19m "), std::string::npos) << out;
  TerminalShown fresh_ansi;
  out = paint(fresh_ansi, blank_frame(0x9E), 25, 80, ColourCodes::ansi8);
  EXPECT_NE(out.find("\x1b[0;1;33;44;5m "), std::string::npos) << out;
}

TEST(TerminalRender, CodePage437GlyphsInUtf8AndNoControlBytes) {
  TerminalShown shown;
  TerminalFrame f = blank_frame();
  paint(shown, f);
  const uint8_t box[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xB0, 0xDB, 0x1B, 0x07, 0x00, 0x0A};
  for (int i = 0; i < 12; ++i) at(f, 2, 3 + i).ch = box[i];
  EXPECT_EQ(paint(shown, f), "\x1b[3;4H╔═╗║╚╝░█←• ◙");

  // Every code: no byte below 0x20 other than the Esc of a sequence reaches the terminal.
  TerminalShown fresh;
  TerminalFrame all = blank_frame();
  for (int i = 0; i < 256; ++i) all.cells[i].ch = static_cast<uint8_t>(i);
  std::string out = paint(fresh, all);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) EXPECT_EQ(out[i + 1], '[') << "at " << i;
    else EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "byte " << int(b) << " at " << i;
  }
}

TEST(TerminalRender, MousePointerIsLaidOverItsCellOnlyWhenShown) {
  ScreenState screen;
  screen.cells[5 * 80 + 10] = Cell{'A', 0x07};
  screen.cells[5 * 80 + 11] = Cell{'B', 0x1E};
  screen.cursor_start |= cursor_hidden_bit;
  MouseState mouse;
  mouse.present = true;
  mouse.show_level = 0;
  mouse.x = 87; // column 10
  mouse.y = 47; // row 5
  TerminalFrame f = terminal_compose(screen, mouse);
  EXPECT_EQ(at(f, 5, 10).ch, 'A');
  EXPECT_EQ(at(f, 5, 10).attr, 0x70); // (cell & 0xFFFF) ^ 0x7700
  EXPECT_EQ(at(f, 5, 11).attr, 0x1E);
  EXPECT_EQ(screen.cells[5 * 80 + 10].attr, 0x07); // the model keeps its cell

  mouse.screen_mask = 0x0000;
  mouse.cursor_mask = 0x0F18; // the monochrome pointer: an arrow, bright
  f = terminal_compose(screen, mouse);
  EXPECT_EQ(at(f, 5, 10).ch, 0x18);
  EXPECT_EQ(at(f, 5, 10).attr, 0x0F);

  mouse.show_level = -1;
  f = terminal_compose(screen, mouse);
  EXPECT_EQ(at(f, 5, 10).attr, 0x07);
  mouse.show_level = 0;
  mouse.present = false;
  f = terminal_compose(screen, mouse);
  EXPECT_EQ(at(f, 5, 10).attr, 0x07);

  // Moving the pointer redraws the cell it left and the cell it entered, nothing else.
  mouse = MouseState{};
  mouse.present = true;
  mouse.show_level = 0;
  mouse.x = 80;
  mouse.y = 40;
  TerminalShown shown;
  paint(shown, terminal_compose(screen, mouse));
  mouse.x = 88;
  std::string out = paint(shown, terminal_compose(screen, mouse));
  EXPECT_EQ(out, "\x1b[6;11HA\x1b[38;5;63;48;5;130mB"); // 0x1E ^ 0x77 = 0x69
}

TEST(TerminalRender, CursorPositionShapeAndVisibility) {
  ScreenState screen;
  MouseState mouse;
  TerminalShown shown;
  screen.cursor_row = 3;
  screen.cursor_col = 4;
  screen.cursor_start = 6;
  screen.cursor_end = 7;
  std::string out = paint(shown, terminal_compose(screen, mouse));
  EXPECT_NE(out.find("\x1b[4;5H\x1b[3 q\x1b[?25h"), std::string::npos) << out;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "");

  screen.cursor_start = 6 | cursor_hidden_bit;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "\x1b[?25l");
  screen.cursor_start = 0; // full cell: block
  screen.cursor_col = 9;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "\x1b[5C\x1b[1 q\x1b[?25h");
  screen.cells[0] = Cell{'x', 0x07}; // a change elsewhere brings the cursor back afterwards
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "\x1b[Hx\x1b[4;10H");

  TerminalShown console; // a terminal without cursor styles only hears of the position
  TerminalCaps caps;
  caps.cursor_styles = false;
  std::string out2;
  terminal_render(console, terminal_compose(screen, mouse), 25, 80, caps, out2);
  EXPECT_EQ(out2.find(" q"), std::string::npos);
  EXPECT_NE(out2.find("\x1b[4;10H\x1b[?25h"), std::string::npos);
}

// The (row, column) of every cursor position sequence, counted from 1.
TEST(TerminalRender, SmallerTerminalShowsTheSizeNeededAndAResizeRepaints) {
  ScreenState screen;
  for (Cell& c : screen.cells) c = Cell{'#', 0x07};
  screen.cursor_row = 20;
  screen.cursor_col = 5;
  MouseState mouse;
  TerminalShown shown;
  std::string out = paint(shown, terminal_compose(screen, mouse), 24, 80);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[HTerminal too small: 80 x 24. Make it at least 80 x 25 to go on.\x1b[?25l"
                 "\x1b[?1003l\x1b[?1002h");
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse), 24, 80), ""); // shown once
  // Narrower than the notice: it is cut to the width.
  out = paint(shown, terminal_compose(screen, mouse), 10, 20);
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[HTerminal too small: ");
  EXPECT_EQ(std::count(out.begin(), out.end(), '#'), 0);

  out = paint(shown, terminal_compose(screen, mouse), 25, 80); // grown: everything again
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), '#'), 80 * 25);
  EXPECT_NE(out.find("\x1b[21;6H"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);

  TerminalShown tiny;
  out = paint(tiny, terminal_compose(screen, mouse), 0, 0); // a terminal reporting no size
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J\x1b[HT\x1b[?25l", 0), 0u) << out; // taken as 1 x 1
}

TEST(TerminalRender, AnyMotionReportsFollowTheMouseState) {
  ScreenState screen;
  MouseState mouse;
  mouse.present = true;
  TerminalShown shown;
  std::string out = paint(shown, terminal_compose(screen, mouse));
  EXPECT_NE(out.find("\x1b[?1003l\x1b[?1002h"), std::string::npos); // a fresh terminal is told
  mouse.motion_reports = true;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "\x1b[?1003h");
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "");
  mouse.motion_reports = false;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "\x1b[?1003l\x1b[?1002h");
  mouse.present = false; // no mouse: never any-motion reports
  mouse.motion_reports = true;
  EXPECT_EQ(paint(shown, terminal_compose(screen, mouse)), "");
}

// ---- The terminal itself, on a pseudo-terminal -------------------------------------------

constexpr char enter_bytes[] = "\x1b[?1049h";
constexpr char leave_bytes[] = "\x1b[?1049l";

// Pseudo-terminals may be missing in a bare container; the tests then have nothing to run on.
#define REQUIRE_PTY(child) \
  if (!(child).started()) GTEST_SKIP() << "no pseudo-terminal available"

ScreenState hello_screen() {
  ScreenState s;
  const char* text = "HELLO";
  for (int i = 0; text[i]; ++i) s.cells[i].ch = static_cast<uint8_t>(text[i]);
  s.cursor_start |= cursor_hidden_bit;
  return s;
}

// Draws the hello screen, then echoes key bytes back in the text row until 'q'.
int draw_and_read_keys() {
  Terminal* t = terminal_open();
  if (t == nullptr) return 10;
  terminal_draw(t, hello_screen(), MouseState{});
  for (;;) {
    uint8_t b[16];
    long n = terminal_read(t, b, sizeof b, -1);
    if (n <= 0) return 11;
    if (b[0] == 'q') return 0;
    ScreenState s = hello_screen();
    for (long i = 0; i < n; ++i) s.cells[80 + i].ch = b[i];
    terminal_draw(t, s, MouseState{});
  }
}

TEST(Terminal, OpensOnlyWhenInputAndOutputAreTerminals) {
  PtyChild both([] { return terminal_open() != nullptr ? 0 : 1; });
  REQUIRE_PTY(both);
  EXPECT_EQ(both.wait_status(), 0);
  PtyChild no_input([] { return terminal_open() == nullptr ? 0 : 1; }, true);
  EXPECT_EQ(no_input.wait_status(), 0);
}

TEST(Terminal, RawModeWhileDrawingAndRestoredAtExit) {
  PtyChild c(draw_and_read_keys);
  REQUIRE_PTY(c);
  ASSERT_TRUE(c.read_until("HELLO")) << c.seen;
  EXPECT_EQ(c.seen.rfind(enter_bytes, 0), 0u); // nothing before the full-screen switch
  EXPECT_NE(c.seen.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos);
  EXPECT_TRUE(c.raw());
  size_t mark = c.seen.size();
  c.type("\x03\x1a"); // Ctrl-C and Ctrl-Z are keys, not signals
  ASSERT_TRUE(c.read_until("\x1b[2H♥→", mark)) << c.seen.substr(mark);
  c.type("q");
  ASSERT_TRUE(c.read_until(leave_bytes, mark));
  int status = c.wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(c.cooked());
  EXPECT_NE(c.seen.find("\x1b[?1003l"), std::string::npos);
  EXPECT_NE(c.seen.find("\x1b[?25h"), std::string::npos);
}

TEST(Terminal, ATooSmallTerminalShowsTheNoticeAndKeysWaitForTheResize) {
  PtyChild c(draw_and_read_keys);
  REQUIRE_PTY(c);
  ASSERT_TRUE(c.read_until("HELLO"));
  winsize small{};
  small.ws_row = 24;
  small.ws_col = 80;
  ASSERT_EQ(ioctl(c.master, TIOCSWINSZ, &small), 0);
  size_t mark = c.seen.size();
  ASSERT_TRUE(c.read_until("Terminal too small: 80 x 24. Make it at least 80 x 25 to go on.", mark)) << c.seen.substr(mark);
  c.type("k"); // typed while only the notice shows: dropped
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  winsize large{};
  large.ws_row = 25;
  large.ws_col = 80;
  ASSERT_EQ(ioctl(c.master, TIOCSWINSZ, &large), 0);
  mark = c.seen.size();
  ASSERT_TRUE(c.read_until("HELLO", mark)) << c.seen.substr(mark); // repainted in full
  c.type("q");
  ASSERT_TRUE(c.read_until(leave_bytes, mark));
  EXPECT_EQ(c.wait_status(), 0);
  EXPECT_EQ(c.seen.find("\x1b[2Hk"), std::string::npos) << "the key typed meanwhile was taken";
}

TEST(Terminal, RestoredWhenASignalEndsTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    PtyChild c(draw_and_read_keys);
    REQUIRE_PTY(c);
    ASSERT_TRUE(c.read_until("HELLO"));
    kill(c.pid, sig);
    ASSERT_TRUE(c.read_until(leave_bytes)) << "signal " << sig;
    int status = c.wait_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(c.cooked()) << "signal " << sig;
  }
  PtyChild crash([] {
    Terminal* t = terminal_open();
    terminal_draw(t, hello_screen(), MouseState{});
    std::abort();
    return 0;
  });
  ASSERT_TRUE(crash.read_until(leave_bytes));
  int status = crash.wait_status();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_TRUE(crash.cooked());
}

TEST(Terminal, StopLeavesFullScreenAndContinueRepaints) {
  PtyChild c(draw_and_read_keys);
  REQUIRE_PTY(c);
  ASSERT_TRUE(c.read_until("HELLO"));
  size_t mark = c.seen.size();
  kill(c.pid, SIGTSTP);
  ASSERT_TRUE(c.read_until(leave_bytes, mark));
  // The child's process group has no parent in its session, so the stop itself is not carried
  // out and the child goes on at once, as after a continue: back to full screen, all repainted.
  ASSERT_TRUE(c.read_until("HELLO", mark)) << c.seen.substr(mark);
  EXPECT_NE(c.seen.find(enter_bytes, mark), std::string::npos);
  EXPECT_TRUE(c.raw());
  c.type("q");
  EXPECT_EQ(c.wait_status(), 0);
}

TEST(Terminal, ReadTimesOutAndReportsTheEndOfInput) {
  PtyChild c([] {
    signal(SIGHUP, SIG_IGN); // keep running when the terminal goes away
    Terminal* t = terminal_open();
    uint8_t b[8];
    if (terminal_read(t, b, sizeof b, 30) != 0) return 1;
    const char text[] = "waiting\n";
    terminal_write_text(t, text, sizeof text - 1);
    if (terminal_read(t, b, sizeof b, -1) != -1) return 2;
    return 0;
  });
  REQUIRE_PTY(c);
  ASSERT_TRUE(c.read_until("waiting\r\n")) << c.seen; // line ends made by the restored modes
  EXPECT_EQ(c.seen.find(enter_bytes), std::string::npos); // reading alone keeps the screen
  close(c.master);
  c.master = -1;
  close(c.slave);
  c.slave = -1;
  int status = c.wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace plat
