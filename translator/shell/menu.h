// The menu engine: a one-line bar of items on row 1 (or 2) with the highlighted item's help line
// on row 0. Menus are static tables; a chosen item runs its action or opens its submenu, which
// replaces the bar until it is left.
#pragma once

#include <cstdint>

namespace translator {

struct Menu;

using MenuAction = void (*)();

struct MenuItem {
  const char* name;      // text in the bar and source of the hot key; "" ends the table
  const char* help;      // help line on row 0 while the item is highlighted
  int16_t column;        // column of the name on row 1; 80 or more: row 2, column - 80
  const Menu* submenu;   // opened when the item has no action
  MenuAction action;     // run when the item is chosen; neither: the item leaves the menu
};

struct Menu {
  int16_t submenu_flag;  // 0 main menu (Esc highlights its last item), 1 submenu (Esc leaves)
  const MenuItem* items;
};

// Result of select_item when the menu is left (Esc in a submenu, or a batch run).
constexpr int menu_left = -1;

/// The current item, shared by all menu levels.
extern int16_t current_item;

/// Shows the menu and runs the chosen items until the menu is left.
void run_menu(const Menu& menu);
/// Draws the bar with item `initial` highlighted and returns the chosen item, or menu_left.
int select_item(const Menu& menu, int initial);
/// The hot key of an item: the first character of its name that is not a lower-case letter.
int hot_key(const MenuItem& item);

} // namespace translator
