// Console input as DOS gives it: one byte per call, without echo; an extended key arrives as 0
// followed by its scan code. Terminal or piped bytes (xterm-style sequences) are decoded into
// the PC's ASCII and scan-code pairs. When input has ended, a call that needs a key ends the
// program (Machine::on_input_end) rather than loop.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace plat {

/// Waits for a key byte (console input without echo).
int kbd_read();
/// Returns a key byte when one is waiting, else -1 (console input without waiting).
int kbd_poll();

/// Tests: queue one decoded key.
void kbd_push_key(KeyPair key);
/// Tests: declare that no more input will come.
void kbd_end_input();

/// Decodes one key from the front of `bytes`. Returns the number of bytes used, 0 when the
/// bytes so far are an incomplete sequence (more needed) and `final_` is false. With `final_`
/// set (no more bytes will come soon), an incomplete sequence is taken as a lone Esc.
/// Mouse reports (SGR 1006) are consumed and applied to `mouse` instead of producing a key;
/// then `key` is left with ascii = scan = 0 and `is_key` false.
size_t kbd_decode(const uint8_t* bytes, size_t size, bool final_, KeyPair& key, bool& is_key,
                  MouseState& mouse);

} // namespace plat
