// shapexlat: the translator between KALDEX CAD drawings and Quillmax shape files.
#include "platform/machine.h"
#include "platform/vectors.h"
#include "translator/shell/config_files.h"
#include "translator/shell/keys.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"

namespace {

// Every critical error fails the DOS call, so the program sees the error instead of DOS
// asking the user.
int fail_critical_errors(int, int) { return plat::critical_fail; }

} // namespace

int main(int, char** argv) {
  using namespace translator;
  plat::machine_start_host(argv[0]);
  plat::critical_vector_set(fail_critical_errors);
  screen_init();
  if (load_messages() != 0) {
    write_at(1, 1, "No library text overlay", highlight_attr);
    read_key();
    screen_shutdown(1);
  }
  read_path_files();
  read_cad_path();
  cursor_hide();
  clear_from(0, 0);
  draw_main_screen();
  mouse_pointer_show();
  // The menu bar comes next; until then the main screen waits for a key or a click.
  wait_key_or_click();
  screen_shutdown(0);
}
