// The one machine of a process: the stand-in for the PC's DOS, BIOS, mouse driver, clock and
// critical-error vector. Every program (and the helper module inside its host) reaches those
// services only through the functions of this directory, which all act on the machine that
// `machine()` returns.
//
// Two backends share one contract:
//  - host: drives mapped onto host folders, the text screen drawn on the terminal (when standard
//    input and output are terminals) or kept in memory, keys from the terminal or from standard
//    input, the real clock;
//  - memory (tests, and the default of a helper module whose host set none up): the same screen
//    model, scripted keys and mouse, a clock the test advances, the bell counted, writes that
//    can be made to fail.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct Cell {
  uint8_t ch = ' ';    // code page 437 character
  uint8_t attr = 0x07; // background * 16 + foreground
};

// Cursor shape: start and end scan lines; bit 0x20 of the start line hides the cursor.
constexpr int cursor_hidden_bit = 0x20;

struct ScreenState {
  std::array<Cell, screen_rows * screen_cols> cells{};
  int cursor_row = 0;
  int cursor_col = 0;
  int cursor_start = 6;
  int cursor_end = 7;
  int video_mode = 3;           // 3 = 80 x 25 colour text, 7 = monochrome text
  uint16_t equipment_word = 0x0021; // bits 4-5: initial video mode (2 = 80 x 25 colour); bit 0 + bits 6-7: diskettes (the host sets them from A: and B:)
};

// A key as the PC keyboard delivers it: an ASCII code, or 0 with a scan code for extended keys.
struct KeyPair {
  uint8_t ascii = 0;
  uint8_t scan = 0;
};

struct KeyboardState {
  std::deque<uint8_t> raw;        // terminal or script bytes not yet decoded
  std::deque<uint8_t> console;    // bytes the console input calls hand out (0, scan for extended keys)
  bool input_ended = false;       // no more bytes will ever arrive
  int64_t incomplete_since_us = -1; // terminal: when an unfinished sequence began (lone Esc timing)
};

struct MouseState {
  bool present = false;           // a driver answers
  int x = 0, y = 0;               // virtual pixels, 0..639 and 0..199
  int buttons = 0;                // bit 0 left, bit 1 right, bit 2 middle
  int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
  int show_level = -1;            // pointer visible when 0 (driver counter: reset gives -1)
  int cursor_type = 0;            // 0 = software text cursor
  uint16_t screen_mask = 0xFFFF;
  uint16_t cursor_mask = 0x7700;
  int reset_count = 0;            // driver resets seen (tests)
  bool motion_reports = false;    // terminal: report every pointer motion, not only with buttons
};

struct ClockState {
  bool real = true;               // host clock; false: the test clock below
  int64_t test_us = 0;            // test clock: microseconds since midnight
  int64_t us_per_read = 0;        // test clock: advance on every clock read (lets busy loops end)
  int64_t host_second = -1;       // host clock: the last second turned into local time ...
  int64_t host_second_of_day = 0; // ... and its seconds since local midnight
};

// Critical-error handler: gets the DOS error code (19 write protect, 21 not ready, 31 general
// failure, ...) and the drive (0 = A), answers one of the critical_* actions.
using CriticalHandler = int (*)(int error_code, int drive);
constexpr int critical_ignore = 0;
constexpr int critical_retry = 1;
constexpr int critical_abort = 2;
constexpr int critical_fail = 3;

struct OpenFile;     // platform/dos_file.cpp
struct Terminal;     // platform/terminal.cpp

struct DriveMap {
  std::array<std::string, 26> host_root{}; // empty = drive not mapped
  std::array<std::string, 26> current_dir{}; // DOS form without drive and leading backslash
  int current_drive = 2;                  // 0 = A:, 2 = C:
};

struct Machine {
  ScreenState screen;
  KeyboardState keys;
  MouseState mouse;
  ClockState clock;
  DriveMap drives;
  std::vector<std::unique_ptr<OpenFile>> files; // index = handle - first_handle
  CriticalHandler critical_vector = nullptr;
  std::string program_dir;        // host folder of the running executable ("" = none)

  int bell_count = 0;             // bells rung (memory backend keeps count, terminal also rings)
  bool fail_next_write = false;   // tests: the next file write fails with a write fault
  std::string console_output;     // memory backend: what programs wrote to standard output
  bool host_stdout = false;       // console writes also go to the process's standard output

  Terminal* terminal = nullptr;   // host terminal backend, null in memory-only mode
  int input_fd = -1;              // host: keys come from this descriptor (stdin), -1 = scripted only
  // Called when keyboard input has ended and a key is wanted. Host default: restore the
  // terminal and end the process with status 130. Tests may install one that throws.
  std::function<void()> on_input_end;

  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
};

/// The machine of this process; creates the memory-only default on first use when none is set.
Machine& machine();
/// Makes `m` the machine of this process (nullptr: the next `machine()` makes a fresh default).
void machine_install(Machine* m);
/// Builds the host machine for a program: drives from DOS_DRIVES, program_dir from argv0,
/// terminal when standard input and output are terminals, else memory screen with keys from
/// standard input. Installs it and returns it; lives until the process ends.
Machine& machine_start_host(const char* argv0);
/// Restores the terminal (when one is in use) and ends the process with `code`.
[[noreturn]] void machine_exit(int code);
/// As machine_exit, writing `line` and a line end on standard error after the terminal is restored.
[[noreturn]] void machine_exit_with_error(int code, const std::string& line);
/// Writes text to the program's standard output (the DOS console handle).
void console_write(const std::string& text);
/// Sounds the bell: BEL on a terminal; counted in every mode.
void bell_ring();
/// Draws what changed on the terminal now (no-op in memory-only mode). Key waits do it themselves.
void screen_flush();

} // namespace plat
