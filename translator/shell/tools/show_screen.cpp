// Development aid: starts the translator like shapexlat does, up to its main screen, and
// prints that screen as text on standard output instead of waiting for a key.
#include "platform/machine.h"
#include "platform/video.h"
#include "translator/shell/start_up.h"

int main(int, char** argv) {
  plat::machine_start_host(argv[0]);
  translator::start_up();
  plat::console_write(plat::video_dump_utf8());
  plat::machine_exit(0);
}
