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

// How the program answers a bar before it waits for input.
enum class MenuAnswerKind {
  wait,          // the user chooses
  choose,        // the item is chosen at once
  show_and_leave // the item is highlighted and the menu left, nothing chosen
};

struct MenuAnswer {
  MenuAnswerKind kind = MenuAnswerKind::wait;
  int item = 0;
};

// What the program gives the menu engine.
struct MenuProgram {
  const char* identification = ""; // shown on row 3 by Shift-F10
  MenuAnswer (*answer)() = nullptr; // asked each time a bar is drawn; none: every bar waits
};

/// The current item, shared by all menu levels.
extern int16_t current_item;

/// Gives the engine the program's identification and answers.
void install_menu_program(const MenuProgram& program);
/// Shows the menu and runs the chosen items until the menu is left.
void run_menu(const Menu& menu);

} // namespace translator
