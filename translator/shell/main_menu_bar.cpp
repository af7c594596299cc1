/*
 * Paints the main menu bar as a still picture: it reads no key and runs no action, so the table
 * holds only names, help lines and columns. The items are drawn plain on cleared rows first, then
 * the highlighted one is written again over its plain copy.
 */
#include "translator/shell/main_menu_bar.h"

#include <array>

#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

struct BarItem {
  const char* name;
  const char* help;
  int column;
};

constexpr std::array<BarItem, 5> main_items{{
    {"From_CAD", "From CAD - translation from a CAD file", 0},
    {"To_CAD", "To CAD - translation to a CAD file", 17},
    {"Settings", "Settings - change settings", 32},
    {"Dir_List", "Dir_List - List files in directory", 49},
    {"Leave", "Leave - Return to system menu", 66},
}};

} // namespace

void draw_main_menu_bar(int highlighted) {
  clear_row(0, 0, highlight_attr);
  clear_row(status_row, 0, highlight_attr);
  clear_row(1, 0, normal_attr);
  clear_row(2, 0, normal_attr);
  for (const BarItem& item : main_items) write_at(1, item.column, item.name, normal_attr);
  // An index outside the table, such as -1, leaves all five items plain and the help row blank.
  if (highlighted >= 0 && highlighted < static_cast<int>(main_items.size())) {
    const BarItem& item = main_items[static_cast<size_t>(highlighted)];
    write_at(1, item.column, item.name, highlight_attr);
    clear_row(0, 0, highlight_attr);
    write_at(0, 0, item.help, highlight_attr);
  }
  mouse_pointer_hide();
}

} // namespace translator
