// Until the terminal backend lands, programs run with the memory screen and keys from
// standard input; terminal_open reports that no terminal is in use.
#include "platform/terminal.h"

namespace plat {

Terminal* terminal_open() { return nullptr; }
void terminal_draw(Terminal*, const ScreenState&, const MouseState&) {}
long terminal_read(Terminal*, uint8_t*, size_t, int) { return -1; }
void terminal_bell(Terminal*) {}
void terminal_write_text(Terminal*, const char*, size_t) {}
void terminal_restore(Terminal*) {}

} // namespace plat
