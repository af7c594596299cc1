#include "translator/shell/ui/keys.h"

#include <deque>

#include "platform/keyboard.h"
#include "translator/shell/ui/mouse_pointer.h"

namespace translator {
namespace {

constexpr std::array<uint8_t, 256> build_scan_code_table() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 10; ++i) {
    t[59 + i] = static_cast<uint8_t>(key_f1 + i);        // F1..F10
    t[84 + i] = static_cast<uint8_t>(key_shift_f1 + i);  // Shift-F1..Shift-F10
    t[94 + i] = static_cast<uint8_t>(key_ctrl_f1 + i);   // Ctrl-F1..Ctrl-F10
    t[104 + i] = static_cast<uint8_t>(key_alt_f1 + i);   // Alt-F1..Alt-F10
  }
  t[15] = key_shift_tab;
  t[71] = key_home;
  t[72] = key_up;
  t[73] = key_pgup;
  t[75] = key_left;
  t[77] = key_right;
  t[79] = key_end;
  t[80] = key_down;
  t[81] = key_pgdn;
  t[82] = key_ins;
  t[83] = key_del;
  // Alt-letters: the scan codes of the three letter rows of the PC keyboard.
  const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const int first_scan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; rows[r][i] != '\0'; ++i) {
      t[first_scan[r] + i] = static_cast<uint8_t>(key_alt_a + (rows[r][i] - 'A'));
    }
  }
  t[114] = key_ctrl_prtsc;
  t[115] = key_ctrl_left;
  t[116] = key_ctrl_right;
  t[117] = key_ctrl_end;
  t[118] = key_ctrl_pgdn;
  t[119] = key_ctrl_home;
  for (int i = 0; i < 9; ++i) t[120 + i] = static_cast<uint8_t>(key_alt_1 + i); // Alt-1..Alt-9
  t[129] = key_alt_0;
  t[130] = key_alt_minus;
  t[131] = key_alt_equals;
  t[132] = key_ctrl_pgup;
  return t;
}

// Keys taken from the console and not yet read: by key_waiting, and those typed while a mouse
// button was held.
std::deque<int> pending_keys;

// Turns the first console byte into a key code, reading the scan code after a 0.
int translate(int first) {
  if (first != 0) return first;
  return scan_code_table[static_cast<uint8_t>(plat::kbd_read())];
}

} // namespace

const std::array<uint8_t, 256> scan_code_table = build_scan_code_table();

int read_key() {
  if (!pending_keys.empty()) {
    const int key = pending_keys.front();
    pending_keys.pop_front();
    return key;
  }
  return translate(plat::kbd_read());
}

int key_waiting() {
  if (!pending_keys.empty()) return 1;
  const int first = plat::kbd_poll();
  if (first < 0) return 0;
  pending_keys.push_back(translate(first));
  return 1;
}

void wait_button_release() {
  // The release may come after keys in the input: they are taken and kept so that the input
  // behind them is seen.
  int row = 0, col = 0;
  while (mouse_poll(row, col) & (mouse_left_down | mouse_right_down)) {
    const int first = plat::kbd_poll();
    if (first >= 0) pending_keys.push_back(translate(first));
  }
}

int wait_key_or_click() {
  if (!mouse_present()) return read_key();
  for (;;) {
    int row = 0, col = 0;
    if (mouse_poll(row, col) & (mouse_left_down | mouse_right_down)) {
      wait_button_release();
      return 0;
    }
    if (key_waiting()) return read_key();
  }
}

} // namespace translator
