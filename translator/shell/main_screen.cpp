/*
 * Draws the box and centred text of the main screen from row 9 down, leaving the menu rows above
 * untouched.
 */
#include "translator/shell/main_screen.h"

#include <string>

#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {

void draw_main_screen() {
  // Clearing comes first because it would wipe the box and its text.
  clear_from(9, 0);
  draw_box(9, 0, 15, 79, normal_attr);
  write_centred(10, product_banner, normal_attr);
  write_centred(11, std::string("This Cartovalinkage converts part information from a ") + cad_type_name + " file",
                normal_attr);
  write_centred(12, "to the Quillmax Integrated CAM System", normal_attr);
  write_centred(13, std::string("or from Quillmax back to ") + cad_type_name, normal_attr);
}

} // namespace translator
