/*
 * Defines the three menu bars as linked static tables, together with the identification text and
 * the command line's answer for the menu engine. Items either name an action, point to a submenu,
 * or have neither, as the Quit items do to leave their bar.
 */
#include "translator/shell/menu_tables.h"

#include "translator/shell/shell_state.h"
#include "translator/shell/config_files.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/directory_listing.h"
#include "translator/shell/ui/screen.h"
#include "translator/shell/settings_actions.h"
#include "translator/shell/settings_editor.h"

namespace translator {
namespace {

constexpr const char* build_identification = "KALDEX Cartovalinkage V5.2 MS-DOS 3/20/89";

// The Leave action: saves "defpath.su", "defsmf.su", "deffont.su" and "campath.su", restores
// the screen and ends the program with exit code 0.
[[noreturn]] void leave_program() {
  // Both saves must come before screen_shutdown, which ends the program.
  save_path_files();
  save_cad_path();
  screen_shutdown(0);
}

// A quick start value above 1 is used up by the first call, which lowers it to 1; later calls go
// on to the batch test.
MenuAnswer command_line_answer() {
  if (shell.quick_start > 1) {
    shell.quick_start = 1;
    return {MenuAnswerKind::choose, 0};
  }
  // batch_mode counts from 1: 1 gives item 0, From_CAD, and 2 gives item 1, To_CAD.
  if (shell.batch_mode != 0) return {MenuAnswerKind::show_and_leave, shell.batch_mode - 1};
  return {};
}

// The tables from the innermost menu out, so that each submenu is defined before the item that
// opens it.
constexpr MenuItem conversion_items[] = {
    {"Misc_options", "Miscellaneous options - edit misc. conversion settings", 0, nullptr, edit_misc_settings},
    {"Hole_options", "Hole options - edit point and hole conversion settings", 20, nullptr, edit_hole_settings},
    {"Quit", "Quit - return to conversion menu", 40, nullptr, nullptr},
    {"", "", 0, nullptr, nullptr},
};
const Menu conversion_menu{1, conversion_items};

constexpr MenuItem settings_items[] = {
    {"Conversion", "Conversion - edit conversion settings", 0, &conversion_menu, nullptr},
    {"Read", "Read - read settings file", 20, nullptr, read_settings_action},
    {"Save", "Save - save settings file", 40, nullptr, save_settings_action},
    {"Quit", "Quit - return to main menu", 60, nullptr, nullptr},
    {"", "", 0, nullptr, nullptr},
};
const Menu settings_menu{1, settings_items};

// The order matters: command_line_answer picks items by index, and Esc highlights the last one.
// main_menu_bar.cpp repeats these names, help lines and columns, so a change here is needed there
// too.
constexpr MenuItem main_items[] = {
    {"From_CAD", "From CAD - translation from a CAD file", 0, nullptr, run_from_cad},
    {"To_CAD", "To CAD - translation to a CAD file", 17, nullptr, run_to_cad},
    {"Settings", "Settings - change settings", 32, &settings_menu, nullptr},
    {"Dir_List", "Dir_List - List files in directory", 49, nullptr, directory_listing},
    {"Leave", "Leave - Return to system menu", 66, nullptr, leave_program},
    {"", "", 0, nullptr, nullptr},
};

} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be private to this source file.
const Menu main_menu{0, main_items};

const MenuProgram menu_program{build_identification, command_line_answer};

} // namespace translator
