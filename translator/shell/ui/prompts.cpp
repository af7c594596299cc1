/*
 * Shows messages and questions on a screen row and waits for the key that answers them. The
 * questions loop until a key they accept arrives and ring the bell for others; the bell decides on
 * first use whether it is silenced and keeps that in silent_bell. The progress line keeps a
 * counter between calls, which code 0 resets, and places its marks by it.
 */
#include "translator/shell/ui/prompts.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "translator/core/ascii.h"
#include "translator/shell/ui/keys.h"
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/ui/screen.h"

namespace translator {

int16_t silent_bell = -1;
bool debug_trace = false;

namespace {

constexpr int progress_row = 2;
constexpr int progress_first_col = 12;
constexpr int progress_positions = 66;   // columns 12..77
constexpr int progress_calls_per_mark = 3;
// Keeps the counter within int16_t. At 32000 the mark is at position 40 (32000 / 3 % 66); the next
// call starts again at position 0 with a cleared line.
constexpr int progress_counter_limit = 32000;

int16_t progress_counter = 0;
uint32_t progress_drawn_tick = 0; // the terminal is redrawn at most once a clock tick


constexpr std::string_view key_notice = "press any key";
constexpr size_t key_notice_col = 60;
constexpr size_t row_width = 80;
constexpr std::string_view cut_mark = "...";

// A message and the key notice on one row: the notice at column 60, after a longer message
// when that fits, and otherwise after the message cut with "..." where the row ends.
std::string message_with_key_notice(std::string_view text) {
  std::string line(text);
  // 80 - 13 - 1 = 66 characters. A text of 67 is cut to 63 and "...", and with the blank and the
  // notice it fills the row exactly.
  const size_t room = row_width - key_notice.size() - 1; // the message and a blank before the notice
  if (line.size() < key_notice_col) {
    line.resize(key_notice_col, ' ');
  } else {
    if (line.size() > room) line = line.substr(0, room - cut_mark.size()) + std::string(cut_mark);
    line += ' ';
  }
  return line + std::string(key_notice);
}

} // namespace

int press_any_key(std::string_view text, int row) {
  clear_row(row, 0, highlight_attr);
  write_at(row, 0, message_with_key_notice(text), highlight_attr);
  const int key = read_key();
  clear_row(row, 0, highlight_attr);
  return key;
}

int ask_yes_no(std::string_view text, int row) {
  const std::string line = std::string(text) + " Y/N ";
  write_clear(row, 0, line, normal_attr);
  // A line of 80 characters or more is clipped at the row's end, so the cursor stays on the last
  // column.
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

int ask_overlay(std::string_view text, bool ring) {
  // Only the first letter of each word counts, in upper case like the key read below. The cast
  // keeps letters above 127 from turning negative.
  const int yes = ascii_upper(static_cast<uint8_t>(message(msg_yes)[0]));
  const int no = ascii_upper(static_cast<uint8_t>(message(msg_no)[0]));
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
      // Unlike ask_yes_no, the question stays on the status row after the answer; the caller has
      // to overwrite it.
      answer = -1;
    } else if (key == yes && yes != 0) {
      // A letter of 0 is never accepted, so a key code of 0 cannot pass for an answer. If both
      // words begin with the same letter, yes wins.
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

void bell() {
  if (silent_bell < 0) {
    plat::DirSearch search;
    plat::DirEntry entry;
    // Any result but dos_ok means the bell sounds, and that too is remembered, so the disk is
    // searched once until silent_bell is set back to -1.
    silent_bell = plat::dir_find_first("silent.bel", 0, search, entry) == plat::dos_ok ? 1 : 0;
  }
  if (silent_bell == 0) plat::bell_ring();
}

void progress(int code) {
  static constexpr uint8_t marks[8] = {' ', 0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xE0};
  if (code == 0) {
    progress_counter = 0;
    write_clear(progress_row, 0, "Working....", normal_attr);
    plat::screen_flush();
    return;
  }
  if (++progress_counter > progress_counter_limit) progress_counter = 0;
  // Three calls share a column and the last one's mark stays: counts 3 to 5 write at column 13,
  // and count 198 is back at column 12. Clearing from column 12 leaves "Working...." standing.
  const int p = progress_counter / progress_calls_per_mark % progress_positions;
  if (p == 0) clear_row(progress_row, progress_first_col, normal_attr);
  // The mask keeps the index inside the table: code 8 uses entry 0 but, unlike code 0, does not
  // restart the line.
  const char mark = static_cast<char>(marks[code & 7]);
  write_at(progress_row, progress_first_col + p, std::string_view(&mark, 1), normal_attr);
  const uint32_t tick = plat::clock_ticks();
  if (tick != progress_drawn_tick) {
    progress_drawn_tick = tick;
    plat::screen_flush();
  }
}

void trace_line(std::string_view line) {
  if (!debug_trace) return;
  write_at(0, 0, line, highlight_attr);
  if (line.size() < 80) clear_row(0, static_cast<int>(line.size()), highlight_attr);
  if (read_key() == key_alt_d) debug_trace = false;
  clear_row(0, 0, highlight_attr);
}

} // namespace translator
