// The keyboard as the translator sees it: ASCII codes for ordinary keys, and extended keys
// translated from their scan codes to one byte by a 256-entry table.
#pragma once

#include <array>
#include <cstdint>

namespace translator {

// Key codes returned by read_key.
constexpr int key_backspace = 8;
constexpr int key_tab = 9;
constexpr int key_enter = 13;
constexpr int key_ctrl_x = 24;
constexpr int key_esc = 27;
constexpr int key_f1 = 128;         // F1..F10: 128..137
constexpr int key_home = 138;
constexpr int key_left = 139;
constexpr int key_end = 140;
constexpr int key_up = 141;
constexpr int key_down = 142;
constexpr int key_shift_tab = 143;
constexpr int key_shift_f1 = 144;   // Shift-F1..Shift-F10: 144..153
constexpr int key_shift_f10 = 153;
constexpr int key_pgup = 154;
constexpr int key_right = 155;
constexpr int key_pgdn = 156;
constexpr int key_ins = 157;
constexpr int key_del = 158;
constexpr int key_ctrl_f1 = 160;    // Ctrl-F1..Ctrl-F10: 160..169
constexpr int key_ctrl_home = 170;
constexpr int key_ctrl_left = 171;
constexpr int key_ctrl_end = 172;
constexpr int key_ctrl_prtsc = 174;
constexpr int key_alt_0 = 176;
constexpr int key_alt_1 = 177;      // Alt-1..Alt-9: 177..185
constexpr int key_ctrl_pgup = 186;
constexpr int key_ctrl_right = 187;
constexpr int key_ctrl_pgdn = 188;
constexpr int key_alt_minus = 189;
constexpr int key_alt_equals = 190;
constexpr int key_alt_a = 193;      // Alt-A..Alt-Z: 193..218
constexpr int key_alt_d = 196;
constexpr int key_alt_f1 = 224;     // Alt-F1..Alt-F10: 224..233

/// Key code of each scan code of an extended key (0: no code).
extern const std::array<uint8_t, 256> scan_code_table;

/// The pending key if there is one, else the next key (waits).
int read_key();
/// 1 when a key is waiting (it becomes the pending key), else 0; never waits.
int key_waiting();
/// Waits until no mouse button is held; keys typed meanwhile stay pending, in order, for
/// read_key.
void wait_button_release();
/// With a mouse: the next key, or 0 after a button was pressed and all buttons released.
/// Without a mouse: the next key.
int wait_key_or_click();

} // namespace translator
