// The translator's main screen: a double-line box on rows 9 to 15 with the banner and what
// the program converts.
#pragma once

namespace translator {

constexpr const char* product_banner = "KALDEX Cartovalinkage  Version 5.2  (C) 1989 Quillmax";

/// Clears the screen from row 9 and draws the box and its four centred lines.
void draw_main_screen();

} // namespace translator
