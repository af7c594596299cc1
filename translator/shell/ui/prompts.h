// Messages, questions, the bell, the progress line and the debug trace of the translator.
#pragma once

#include <cstdint>
#include <string_view>

namespace translator {

extern int16_t silent_bell; // -1 not yet known, 1 bell silenced, 0 bell sounds
extern bool debug_trace;    // trace lines are shown

/// Shows text at column 0 and "press any key" at column 60 of a row in highlight_attr (after a
/// text that reaches column 60, and after the text cut with "..." where the row ends), waits
/// for a key, clears the row in highlight_attr and returns the key.
int press_any_key(std::string_view text, int row);
/// Asks "text Y/N " on a row: 1 yes, 0 no, -1 Esc; other keys ring the bell.
int ask_yes_no(std::string_view text, int row);
/// Asks "text Y/N?" on row 3 with the answer letters of msg_yes and msg_no: 1 yes, 0 no,
/// -1 Esc; the bell first when `ring` is set, and after every other key.
int ask_overlay(std::string_view text, bool ring);
/// Sounds the bell unless "silent.bel" is in the current directory (looked for once).
void bell();
/// Progress line on row 2: code 0 shows "Working....", other codes add a mark for that step.
void progress(int code);
/// With debug_trace on: shows the line on row 0 and waits for a key (Alt-D turns the trace
/// off).
void trace_line(std::string_view line);

} // namespace translator
