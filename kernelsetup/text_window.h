// A small window layer over the platform's text screen: bordered windows with a title, text
// at positions inside the border, the cells under a window saved and put back, the cursor
// hidden or shown, and keys read as one code each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace kernelsetup {

struct Window {
  int top = 0;   // screen row of the top border
  int left = 0;  // screen column of the left border
  int rows = 0;  // outer size, border included
  int cols = 0;
  uint8_t attr = 0x07;
  std::string title; // drawn into the top border from its third column
};

// Key codes of key_wait: an ASCII code, or key_extended plus the scan code.
constexpr int key_extended = 0x100;
constexpr int key_up = key_extended + 0x48;
constexpr int key_down = key_extended + 0x50;
constexpr int key_left = key_extended + 0x4B;
constexpr int key_right = key_extended + 0x4D;
constexpr int key_pgup = key_extended + 0x49;
constexpr int key_pgdn = key_extended + 0x51;
constexpr int key_f9 = key_extended + 0x43;
constexpr int key_f10 = key_extended + 0x44;

/// Draws the border with the title and clears the inside.
void window_open(const Window& w);
/// Writes text inside the border (row 0, column 0 = first inner cell), clipped to the inside.
void window_text(const Window& w, int row, int col, const std::string& text, uint8_t attr);
/// Fills one inner row with blanks.
void window_clear_row(const Window& w, int row, uint8_t attr);
/// The cells the window covers, for window_restore.
std::vector<plat::Cell> window_save(const Window& w);
void window_restore(const Window& w, const std::vector<plat::Cell>& cells);

void cursor_hide();
void cursor_show();
/// Clears the whole screen and puts the cursor home.
void screen_clear();
/// Waits for a key.
int key_wait();

} // namespace kernelsetup
