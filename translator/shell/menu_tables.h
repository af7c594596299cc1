// The translator's menus: the main menu (From_CAD, To_CAD, Settings, Dir_List, Leave), the
// Settings menu (Conversion, Read, Save, Quit) and the Conversion menu (Misc_options,
// Hole_options, Quit).
#pragma once

#include "translator/shell/menu.h"

namespace translator {

extern const Menu main_menu;
extern const Menu settings_menu;
extern const Menu conversion_menu;

/// The Leave action: saves "defpath.su", "defsmf.su", "deffont.su" and "campath.su", restores
/// the screen and ends the program with exit code 0.
[[noreturn]] void leave_program();

} // namespace translator
