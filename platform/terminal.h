// The host terminal backend (internal to the platform layer): raw mode without echo, the
// alternate screen, the cells drawn with the PC's 16 colours and code page 437 glyphs as
// Unicode, only changed cells redrawn, xterm mouse reporting, and the terminal restored on every
// exit, signals included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace plat {

/// Opens the terminal when standard input and output are both terminals; nullptr otherwise.
/// Nothing is sent to the terminal until the first draw or key read (so a program that only
/// prints lines leaves the terminal as it was).
Terminal* terminal_open();
/// Draws the cells, cursor and mouse pointer that differ from what the terminal shows.
void terminal_draw(Terminal* t, const ScreenState& screen, const MouseState& mouse);
/// Reads available input bytes, waiting at most `timeout_ms` (-1 = without limit).
/// Returns the count read, 0 on timeout, -1 when input has ended.
long terminal_read(Terminal* t, uint8_t* buffer, size_t size, int timeout_ms);
/// Rings the terminal's bell.
void terminal_bell(Terminal* t);
/// Plain text to the terminal's standard output (leaves full-screen mode first if needed).
void terminal_write_text(Terminal* t, const char* text, size_t size);
/// Puts the terminal back as it was found (idempotent; safe from a signal handler).
void terminal_restore(Terminal* t);

} // namespace plat
