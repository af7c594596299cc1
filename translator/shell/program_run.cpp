#include "translator/shell/program_run.h"

#include "translator/core/shell_state.h"
#include "translator/shell/command_line.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/menu.h"
#include "translator/shell/menu_tables.h"
#include "translator/shell/screen.h"

namespace translator {

void run_program(const std::vector<std::string>& args) {
  const int command = evaluate_command_line(args);
  if (command == command_refused) screen_shutdown(1);
  if (command == command_batch) {
    // The bar shows the run's item; nothing is dispatched from it.
    run_menu(main_menu);
    if (shell.batch_mode == 1) {
      run_from_cad();
    } else {
      run_to_cad();
    }
    screen_shutdown(1);
  }
  // The main menu is left only through Leave, a chain request or a fatal error, which end the
  // program; the menu is started again should it return.
  for (;;) run_menu(main_menu);
}

} // namespace translator
