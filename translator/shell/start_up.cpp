#include "translator/shell/start_up.h"

#include <string>

#include "platform/vectors.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/view_table.h"
#include "translator/core/jobplan.h"
#include "translator/shell/config_files.h"
#include "translator/shell/keys.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"
#include "translator/shell/screen_reporter.h"
#include "translator/core/settings_file.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

// Every critical error fails the DOS call, so the program sees the error instead of DOS
// asking the user.
int fail_critical_errors(int, int) { return plat::critical_fail; }

} // namespace

void start_up() {
  // The element store, its read_table and the pattern count start empty.
  plat::critical_vector_set(fail_critical_errors);
  install_screen_reporter();
  screen_init();
  if (load_messages() != 0) {
    write_at(1, 1, "No library text overlay", highlight_attr);
    read_key();
    screen_shutdown(1);
  }
  // The default settings file "dsKALDEX.csu": defaults first, then what the file holds.
  read_settings(std::string("ds") + cad_type_name + ".csu");
  init_view_table();
  init_pattern_table();
  jobplan_reset();     // the To CAD tool and layer tables start empty
  init_plane_table();  // sized by the max_ref_planes setting just read
  read_path_files();
  read_cad_path();
  cursor_hide();
  clear_from(0, 0);
  draw_main_screen();
  mouse_pointer_show();
}

} // namespace translator
