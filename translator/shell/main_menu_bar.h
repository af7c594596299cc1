// The main menu bar as batch runs and quick start show it: the five items on row 1, one of them
// highlighted with its help line on row 0.
#pragma once

namespace translator {

/// Clears rows 0 to 3, draws the main menu bar with item `highlighted` (0 From_CAD, 1 To_CAD)
/// highlighted and hides the mouse pointer.
void draw_main_menu_bar(int highlighted);

} // namespace translator
