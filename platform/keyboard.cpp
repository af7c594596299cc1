#include "platform/keyboard.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal.h"
#include "platform/video.h"

namespace plat {

namespace {

constexpr uint8_t esc = 0x1B;
constexpr int64_t lone_esc_delay_us = 50000; // a terminal's Esc with nothing after it this long

// Scan codes of the PC keyboard.
constexpr uint8_t scan_f1 = 59, scan_shift_f1 = 84, scan_ctrl_f1 = 94, scan_alt_f1 = 104;
constexpr uint8_t scan_f11 = 133, scan_f12 = 134;
constexpr uint8_t scan_home = 71, scan_up = 72, scan_pgup = 73, scan_left = 75, scan_right = 77,
                  scan_end = 79, scan_down = 80, scan_pgdn = 81, scan_ins = 82, scan_del = 83;

// Alt-letter scan codes: the key's position on the keyboard rows.
const uint8_t alt_letter_scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int64_t monotonic_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

KeyPair ext(uint8_t scan) { return KeyPair{0, scan}; }

// Modifier parameter of a CSI sequence: 2 shift, 3 alt, 5 ctrl (others: their strongest part).
enum class Mod { none, shift, alt, ctrl };
Mod mod_of(int param) {
  if (param <= 1) return Mod::none;
  int bits = param - 1;
  if (bits & 4) return Mod::ctrl;
  if (bits & 2) return Mod::alt;
  if (bits & 1) return Mod::shift;
  return Mod::none;
}

// Function key n (1 to 12) with a modifier.
KeyPair function_key(int n, Mod mod) {
  if (n >= 11) {
    uint8_t base = static_cast<uint8_t>(n == 11 ? scan_f11 : scan_f12);
    switch (mod) {
    case Mod::none: return ext(base);
    case Mod::shift: return ext(static_cast<uint8_t>(base + 2));
    case Mod::ctrl: return ext(static_cast<uint8_t>(base + 4));
    case Mod::alt: return ext(static_cast<uint8_t>(base + 6));
    }
  }
  uint8_t i = static_cast<uint8_t>(n - 1);
  switch (mod) {
  case Mod::shift: return ext(static_cast<uint8_t>(scan_shift_f1 + i));
  case Mod::ctrl: return ext(static_cast<uint8_t>(scan_ctrl_f1 + i));
  case Mod::alt: return ext(static_cast<uint8_t>(scan_alt_f1 + i));
  case Mod::none: break;
  }
  return ext(static_cast<uint8_t>(scan_f1 + i));
}

// Cursor-block key with a modifier.
KeyPair cursor_key(uint8_t scan, Mod mod) {
  if (mod == Mod::ctrl) {
    switch (scan) {
    case scan_left: return ext(115);
    case scan_right: return ext(116);
    case scan_end: return ext(117);
    case scan_pgdn: return ext(118);
    case scan_home: return ext(119);
    case scan_pgup: return ext(132);
    case scan_up: return ext(141);
    case scan_down: return ext(145);
    case scan_ins: return ext(146);
    case scan_del: return ext(147);
    }
  }
  if (mod == Mod::alt) {
    switch (scan) {
    case scan_home: return ext(151);
    case scan_up: return ext(152);
    case scan_pgup: return ext(153);
    case scan_left: return ext(155);
    case scan_right: return ext(157);
    case scan_end: return ext(159);
    case scan_down: return ext(160);
    case scan_pgdn: return ext(161);
    case scan_ins: return ext(162);
    case scan_del: return ext(163);
    }
  }
  return ext(scan);
}

// Unicode character typed on a UTF-8 terminal, back to code page 437 (0 when it has none).
uint8_t cp437_of(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  for (int i = 128; i < 256; ++i)
    if (cp437_to_unicode(static_cast<uint8_t>(i)) == c) return static_cast<uint8_t>(i);
  return 0;
}

// SGR mouse report "\e[<b;x;yM" (press or motion) or "...m" (release).
void apply_mouse_report(int b, int x, int y, bool release, MouseState& mouse) {
  if (b & 64) return; // wheel
  mouse.x = (x - 1) * 8;
  mouse.y = (y - 1) * 8;
  if (mouse.x < mouse.min_x) mouse.x = mouse.min_x;
  if (mouse.x > mouse.max_x) mouse.x = mouse.max_x;
  if (mouse.y < mouse.min_y) mouse.y = mouse.min_y;
  if (mouse.y > mouse.max_y) mouse.y = mouse.max_y;
  if (b & 32) return; // motion: buttons unchanged
  int button = b & 3;
  int bit = button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
  if (button == 3) {
    mouse.buttons = 0;
  } else if (release) {
    mouse.buttons &= ~bit;
  } else {
    mouse.buttons |= bit;
  }
}

// Decodes "\e[" sequences. Returns bytes used, 0 if incomplete, -1 if not a sequence we know
// (then the Esc stands alone).
long decode_csi(const uint8_t* b, size_t n, KeyPair& key, bool& is_key, MouseState& mouse) {
  size_t i = 2;
  if (i < n && b[i] == '[') { // the Linux console's F1 to F5: "\e[[A" to "\e[[E"
    if (n < 4) return 0;
    is_key = b[3] >= 'A' && b[3] <= 'E';
    if (is_key) key = function_key(b[3] - 'A' + 1, Mod::none);
    return 4;
  }
  bool sgr_mouse = i < n && b[i] == '<';
  if (sgr_mouse) ++i;
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  bool digits = false;
  for (; i < n; ++i) {
    uint8_t c = b[i];
    if (c >= '0' && c <= '9') {
      if (count < 4 && params[count] < 100000) params[count] = params[count] * 10 + (c - '0');
      digits = true;
      continue;
    }
    if (c == ';') {
      ++count;
      digits = false;
      continue;
    }
    break;
  }
  if (i >= n) return i > 64 ? -1 : 0;
  if (digits || count > 0) ++count;
  uint8_t final_byte = b[i];
  long used = static_cast<long>(i + 1);
  if (final_byte < 0x40 || final_byte > 0x7E) return -1;
  is_key = true;
  if (sgr_mouse) {
    is_key = false;
    if ((final_byte == 'M' || final_byte == 'm') && count >= 3)
      apply_mouse_report(params[0], params[1], params[2], final_byte == 'm', mouse);
    return used;
  }
  Mod mod = count >= 2 ? mod_of(params[1]) : Mod::none;
  switch (final_byte) {
  case 'A': key = cursor_key(scan_up, mod); return used;
  case 'B': key = cursor_key(scan_down, mod); return used;
  case 'C': key = cursor_key(scan_right, mod); return used;
  case 'D': key = cursor_key(scan_left, mod); return used;
  case 'H': key = cursor_key(scan_home, mod); return used;
  case 'F': key = cursor_key(scan_end, mod); return used;
  case 'Z': key = ext(15); return used;
  case 'P': key = function_key(1, mod); return used;
  case 'Q': key = function_key(2, mod); return used;
  case 'R': key = function_key(3, mod); return used;
  case 'S': key = function_key(4, mod); return used;
  case '~':
    switch (params[0]) {
    case 1: case 7: key = cursor_key(scan_home, mod); return used;
    case 2: key = cursor_key(scan_ins, mod); return used;
    case 3: key = cursor_key(scan_del, mod); return used;
    case 4: case 8: key = cursor_key(scan_end, mod); return used;
    case 5: key = cursor_key(scan_pgup, mod); return used;
    case 6: key = cursor_key(scan_pgdn, mod); return used;
    case 11: case 12: case 13: case 14: key = function_key(params[0] - 10, mod); return used;
    case 15: key = function_key(5, mod); return used;
    case 17: case 18: case 19: case 20: case 21: key = function_key(params[0] - 11, mod); return used;
    case 23: case 24: key = function_key(params[0] - 12, mod); return used;
    }
    break;
  }
  is_key = false; // a sequence of no key we know: swallowed whole
  return used;
}

long decode_ss3(const uint8_t* b, size_t n, KeyPair& key) {
  if (n < 3) return 0;
  switch (b[2]) {
  case 'A': key = ext(scan_up); return 3;
  case 'B': key = ext(scan_down); return 3;
  case 'C': key = ext(scan_right); return 3;
  case 'D': key = ext(scan_left); return 3;
  case 'H': key = ext(scan_home); return 3;
  case 'F': key = ext(scan_end); return 3;
  case 'P': key = function_key(1, Mod::none); return 3;
  case 'Q': key = function_key(2, Mod::none); return 3;
  case 'R': key = function_key(3, Mod::none); return 3;
  case 'S': key = function_key(4, Mod::none); return 3;
  case 'M': key = KeyPair{13, 28}; return 3;
  }
  return -1;
}

// Alt with a printable key (the terminal sends Esc first).
bool alt_key(uint8_t c, KeyPair& key) {
  if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') {
    key = ext(alt_letter_scan[c - 'A']);
    return true;
  }
  if (c >= '1' && c <= '9') {
    key = ext(static_cast<uint8_t>(120 + (c - '1')));
    return true;
  }
  if (c == '0') key = ext(129);
  else if (c == '-') key = ext(130);
  else if (c == '=') key = ext(131);
  else return false;
  return true;
}

KeyPair plain_key(uint8_t c) {
  switch (c) {
  case '\n':
  case '\r': return KeyPair{13, 28};
  case 0x7F:
  case 8: return KeyPair{8, 14};
  case '\t': return KeyPair{9, 15};
  case esc: return KeyPair{27, 1};
  }
  return KeyPair{c, 0};
}

// Pushes the console bytes of a key: ASCII, or 0 and the scan code.
void queue_key(KeyboardState& k, KeyPair key) {
  if (key.ascii == 0) {
    k.console.push_back(0);
    k.console.push_back(key.scan);
  } else {
    k.console.push_back(key.ascii);
  }
}

// Decodes raw bytes up to the next key (mouse reports on the way are applied in their order).
// `final_` says no more bytes follow soon. Stops after a mouse report (and returns true), so
// that a poller sees every motion and a click whose press and release arrived together.
bool decode_raw(Machine& m, bool final_) {
  KeyboardState& k = m.keys;
  while (!k.raw.empty()) {
    uint8_t buf[96];
    size_t n = 0;
    for (; n < sizeof buf && n < k.raw.size(); ++n) buf[n] = k.raw[n];
    KeyPair key;
    bool is_key = false;
    size_t used = kbd_decode(buf, n, final_, key, is_key, m.mouse);
    if (used == 0) {
      if (k.incomplete_since_us < 0) k.incomplete_since_us = monotonic_us();
      return false;
    }
    k.incomplete_since_us = -1;
    k.raw.erase(k.raw.begin(), k.raw.begin() + static_cast<long>(used));
    if (is_key) {
      queue_key(k, key);
      return false;
    }
    return true;
  }
  return false;
}

// Takes in what the host input has. `wait_us`: -1 waits for something, 0 only looks.
void pull_input(Machine& m, int64_t wait_us) {
  KeyboardState& k = m.keys;
  if (k.input_ended) return;
  uint8_t buf[256];
  long got = 0;
  int timeout_ms = wait_us < 0 ? -1 : static_cast<int>(wait_us / 1000);
  if (m.terminal) {
    got = terminal_read(m.terminal, buf, sizeof buf, timeout_ms);
  } else if (m.input_fd >= 0) {
    pollfd p{m.input_fd, POLLIN, 0};
    int r = ::poll(&p, 1, timeout_ms);
    if (r > 0) {
      got = ::read(m.input_fd, buf, sizeof buf);
      if (got == 0) got = -1; // the end of the input (errno is not set then)
      else if (got < 0) got = errno == EINTR || errno == EAGAIN ? 0 : -1;
    }
  }
  if (got < 0) {
    k.input_ended = true;
    return;
  }
  for (long i = 0; i < got; ++i) k.raw.push_back(buf[i]);
}

// Keys come from the host (terminal or standard input), not only from a script.
bool has_source(const Machine& m) { return m.terminal || m.input_fd >= 0; }

// True when no more bytes are to be expected for an unfinished sequence.
bool sequence_final(const Machine& m) {
  const KeyboardState& k = m.keys;
  if (k.input_ended || !has_source(m)) return true; // a script holds all its bytes already
  if (!m.terminal) return false; // a pipe: wait for the byte that settles it
  return k.incomplete_since_us >= 0 && monotonic_us() - k.incomplete_since_us >= lone_esc_delay_us;
}

[[noreturn]] void input_over(Machine& m) {
  if (m.on_input_end) m.on_input_end();
  machine_exit(130);
}

int pop_console(KeyboardState& k) {
  int c = k.console.front();
  k.console.pop_front();
  return c;
}

} // namespace

size_t kbd_decode(const uint8_t* b, size_t n, bool final_, KeyPair& key, bool& is_key, MouseState& mouse) {
  is_key = true;
  key = KeyPair{};
  if (n == 0) return 0;
  uint8_t c = b[0];
  if (c == esc) {
    if (n == 1) {
      if (!final_) return 0;
      key = plain_key(esc);
      return 1;
    }
    long used = -1;
    if (b[1] == '[') {
      used = decode_csi(b, n, key, is_key, mouse);
    } else if (b[1] == 'O') {
      used = decode_ss3(b, n, key);
      // Esc and "O" that no SS3 key follows is Alt-O.
      if (used < 0 || (used == 0 && final_)) used = alt_key('O', key) ? 2 : -1;
    } else if (alt_key(b[1], key)) {
      used = 2;
    }
    if (used == 0 && !final_) return 0;
    if (used > 0) return static_cast<size_t>(used);
    is_key = true;
    key = plain_key(esc);
    return 1;
  }
  if (c >= 0xC0 && c < 0xF8) { // UTF-8 from the terminal
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (n < len && !final_) return 0;
    if (n >= len) {
      char32_t u = c & (0x3F >> (len - 1));
      bool ok = true;
      for (size_t i = 1; i < len; ++i) {
        if ((b[i] & 0xC0) != 0x80) ok = false;
        u = u << 6 | (b[i] & 0x3F);
      }
      if (ok) {
        uint8_t ch = cp437_of(u);
        is_key = ch != 0;
        key = KeyPair{ch, 0};
        return len;
      }
    }
  }
  key = plain_key(c);
  return 1;
}

int kbd_read() {
  Machine& m = machine();
  screen_flush();
  for (;;) {
    if (!m.keys.console.empty()) return pop_console(m.keys);
    if (decode_raw(m, sequence_final(m))) continue; // the rest is decoded without waiting
    if (!m.keys.console.empty()) continue;
    if ((m.keys.input_ended || !has_source(m)) && m.keys.raw.empty()) input_over(m);
    if (m.keys.input_ended) {
      decode_raw(m, true);
      continue;
    }
    int64_t wait = m.keys.raw.empty() ? -1 : lone_esc_delay_us;
    pull_input(m, wait);
  }
}

int kbd_poll() {
  Machine& m = machine();
  screen_flush();
  if (!m.keys.console.empty()) return pop_console(m.keys);
  pull_input(m, 0);
  if (decode_raw(m, sequence_final(m))) return -1; // a mouse report: let the poller see it
  if (!m.keys.console.empty()) return pop_console(m.keys);
  if (m.keys.input_ended) {
    if (decode_raw(m, true)) return -1;
    if (!m.keys.console.empty()) return pop_console(m.keys);
    input_over(m);
  }
  if (has_source(m)) pull_input(m, 5000); // a short rest keeps polling loops idle
  decode_raw(m, sequence_final(m));
  if (!m.keys.console.empty()) return pop_console(m.keys);
  return -1;
}

void kbd_push_key(KeyPair key) { queue_key(machine().keys, key); }

void kbd_end_input() { machine().keys.input_ended = true; }

} // namespace plat
