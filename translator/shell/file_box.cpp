/*
 * Draws the box as a frame and then fixed rows, reading the names from the shared shell state at
 * the time of the call. The caller's count decides which names show, so the box must be drawn
 * again after a name is chosen.
 */
#include "translator/shell/file_box.h"

#include <string>

#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

constexpr int box_col = 3;

void frame(const char* title) {
  // A batch run skips only the clearing and the title; the callers still write their rows.
  if (shell.batch_mode != 0) return;
  clear_from(0, 0);
  clear_row(0, 0, highlight_attr);
  write_centred(0, title, highlight_attr);
  clear_row(status_row, 0, highlight_attr);
}

void line(int row, const std::string& text) { write_clear(row, box_col, text, normal_attr); }

std::string known_or_dots(bool known, const std::string& value) { return known ? value : "..."; }

} // namespace

void draw_from_cad_box(int known) {
  frame("From_CAD");
  // With known = 2 the first two rows show names and the job plan row shows dots.
  line(7, std::string(cad_type_name) + " file name: " + known_or_dots(known >= 1, shell.cad_name));
  line(10, "Enter Destination Shape file name: " + known_or_dots(known >= 2, shell.dest_path));
  line(13, "Enter Job plan file name: " + known_or_dots(known >= 3, shell.jobplan_path));
}

void draw_to_cad_box(int known) {
  frame("To_CAD");
  line(7, "Source Shape file name: " + known_or_dots(known >= 1, shell.source_path));
  line(10, std::string(cad_type_name) + " file name: " + known_or_dots(known >= 2, shell.cad_name));
}

} // namespace translator
