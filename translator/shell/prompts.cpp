/*
 * Shows one-line messages and questions at a given screen row and blocks on the keyboard for the
 * answer; it also draws the progress bar, rings the bell and shows trace lines. The two question
 * functions loop until an accepted key arrives and ring the bell for others. Three pieces of state
 * outlive a call: the cached bell choice, the trace switch, which a key can turn off, and the
 * progress counter, which code 0 restarts.
 */
#include "translator/shell/prompts.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "translator/core/ascii.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/keys.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

constexpr int progress_row = 2;
constexpr int progress_first_col = 12;
constexpr int progress_positions = 66;   // columns 12..77
constexpr int progress_calls_per_mark = 3;
constexpr int progress_counter_limit = 32000;

// Stays at or below progress_counter_limit, which keeps the increment clear of the int16_t maximum
// of 32767.
int16_t progress_counter = 0;
uint32_t progress_drawn_tick = 0; // the terminal is redrawn at most once a clock tick


} // namespace

// The hint is written at column 60 after the text, so it covers whatever a longer text put there.
int press_any_key(std::string_view text, int row) {
  batch_failure(text); // in a batch run only the readers' and writers' errors wait for a key
  clear_row(row, 0, highlight_attr);
  write_at(row, 0, text, highlight_attr);
  write_at(row, 60, "press any key", highlight_attr);
  const int key = read_key();
  clear_row(row, 0, highlight_attr);
  return key;
}

// Returns 1 for yes, 0 for no and -1 for Esc, so callers must not treat the result as a plain
// bool. The row is cleared before returning.
int ask_yes_no(std::string_view text, int row) {
  const std::string line = std::string(text) + " Y/N ";
  write_clear(row, 0, line, normal_attr);
  // A line of 80 or more characters would put the cursor off the screen, so it is held at column
  // 79.
  cursor_move(row, line.size() < 80 ? static_cast<int>(line.size()) : 79);
  cursor_show(cursor_end - 1);
  int answer = 0;
  for (;;) {
    const int key = read_key();
    if (key == key_esc) {
      answer = -1;
    } else if (key == 'Y' || key == 'y') {
      answer = 1;
    } else if (key == 'N' || key == 'n') {
      answer = 0;
    } else {
      bell();
      continue;
    }
    break;
  }
  cursor_hide();
  clear_row(row, 0, normal_attr);
  return answer;
}

// Works like ask_yes_no, but takes the two answer letters from the first characters of messages 29
// and 30, so they follow the loaded texts. Letters and keys are both upper-cased, which makes the
// comparison ignore case. The question stays on the status row after the answer.
int ask_overlay(std::string_view text, bool ring) {
  const int yes = ascii_upper(static_cast<uint8_t>(message(29)[0]));
  const int no = ascii_upper(static_cast<uint8_t>(message(30)[0]));
  char letters[8];
  std::snprintf(letters, sizeof letters, " %c/%c?", yes, no);
  const std::string line = std::string(text) + letters;
  status_left(line);
  cursor_move(status_row, line.size() < 80 ? static_cast<int>(line.size()) : 79);
  cursor_show(cursor_end - 1);
  if (ring) bell();
  int answer = 0;
  for (;;) {
    const int key = ascii_upper(read_key());
    if (key == key_esc) {
      answer = -1;
    } else if (key == yes && yes != 0) {
      // A letter of 0 means there is no usable character, and no key may match it.
      answer = 1;
    } else if (key == no && no != 0) {
      answer = 0;
    } else {
      bell();
      continue;
    }
    break;
  }
  cursor_hide();
  return answer;
}

// A negative silent_bell means not looked up yet. The first call searches for silent.bel and
// stores 1 (found, stay quiet) or 0; later calls skip the disk, so creating or deleting the file
// has no effect until the value is made negative again.
void bell() {
  if (silent_bell < 0) {
    plat::DirSearch search;
    plat::DirEntry entry;
    silent_bell = plat::dir_find_first("silent.bel", 0, search, entry) == plat::dos_ok ? 1 : 0;
  }
  if (silent_bell == 0) plat::bell_ring();
}

// Code 0 starts a new bar; other codes add a mark chosen by their low three bits.
void progress(int code) {
  static constexpr uint8_t marks[8] = {' ', 0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xE0};
  if (code == 0) {
    progress_counter = 0;
    write_clear(progress_row, 0, "Working....", normal_attr);
    plat::screen_flush();
    return;
  }
  if (++progress_counter > progress_counter_limit) progress_counter = 0;
  // Three calls share one position: calls 1 and 2 after a restart draw at 0, call 3 moves to 1,
  // and call 198 gives 198 / 3 % 66 = 0, where the bar is cleared and starts over.
  const int p = progress_counter / progress_calls_per_mark % progress_positions;
  if (p == 0) clear_row(progress_row, progress_first_col, normal_attr);
  const char mark = static_cast<char>(marks[code & 7]);
  write_at(progress_row, progress_first_col + p, std::string_view(&mark, 1), normal_attr);
  // Marks drawn within the same tick stay unflushed here; the next call in a new tick sends them
  // out together.
  const uint32_t tick = plat::clock_ticks();
  if (tick != progress_drawn_tick) {
    progress_drawn_tick = tick;
    plat::screen_flush();
  }
}

// Each line waits for a key, and Alt-D switches the trace off for the lines that follow.
void trace_line(std::string_view line) {
  if (!debug_trace) return;
  write_at(0, 0, line, highlight_attr);
  if (line.size() < 80) clear_row(0, static_cast<int>(line.size()), highlight_attr);
  if (read_key() == key_alt_d) debug_trace = false;
  clear_row(0, 0, highlight_attr);
}

} // namespace translator
