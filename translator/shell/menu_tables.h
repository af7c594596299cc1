// The translator's menus: the main menu (From_CAD, To_CAD, Settings, Dir_List, Leave), the
// Settings menu (Conversion, Read, Save, Quit) and the Conversion menu (Misc_options,
// Hole_options, Quit). Each item's action is named in menu_tables.cpp.
#pragma once

#include "translator/shell/ui/menu.h"

namespace translator {

extern const Menu main_menu;

/// The program's side of the menu engine: the identification Shift-F10 shows, and the answers
/// the command line gives (quick start chooses the first item of the first bar; a batch run
/// shows its item, From_CAD or To_CAD, and leaves every bar).
extern const MenuProgram menu_program;

} // namespace translator
