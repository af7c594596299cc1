#include "translator/shell/program_run.h"

#include "translator/shell/command_line.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/keys.h"
#include "translator/shell/main_menu_bar.h"
#include "translator/shell/screen.h"
#include "translator/core/shell_state.h"

namespace translator {

void run_program(const std::vector<std::string>& args) {
  const int command = evaluate_command_line(args);
  if (command == command_refused) screen_shutdown(1);
  if (command == command_batch) {
    clear_from(0, 0);
    draw_main_menu_bar(shell.batch_mode - 1);
    if (shell.batch_mode == 1) {
      run_from_cad();
    } else {
      run_to_cad();
    }
    screen_shutdown(1);
  }
  // Quick start makes the first selection of the main menu, From_CAD, without a key.
  if (shell.quick_start != 0) {
    shell.quick_start = 1;
    draw_main_menu_bar(0);
    run_from_cad();
  }
  // The menu bar is not built yet: the main screen waits for a key or a click, then the
  // program ends.
  wait_key_or_click();
  screen_shutdown(0);
}

} // namespace translator
