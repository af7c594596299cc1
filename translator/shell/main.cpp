// shapexlat: the translator between KALDEX CAD drawings and Quillmax shape files.
#include "platform/machine.h"
#include "translator/shell/keys.h"
#include "translator/shell/screen.h"
#include "translator/shell/start_up.h"

int main(int, char** argv) {
  plat::machine_start_host(argv[0]);
  translator::start_up();
  // The menu bar is not built yet: the main screen waits for a key or a click, then the
  // program ends.
  translator::wait_key_or_click();
  translator::screen_shutdown(0);
}
