#include "translator/shell/program_run.h"

#include <string>

#include "platform/machine.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/command_line.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/menu.h"
#include "translator/shell/menu_tables.h"
#include "translator/shell/screen.h"

namespace translator {

namespace {

// Why a batch command line was refused.
std::string refusal() {
  for (const std::string* path : {&shell.source_path, &shell.dest_path, &shell.jobplan_path}) {
    if (path->size() > static_cast<size_t>(max_dir_length)) return *path + ": path too long";
  }
  return shell.batch_mode == 1 ? "a batch From CAD run needs the arguments -S, -D and -J"
                               : "a batch To CAD run needs the arguments -S and -D";
}

} // namespace

void run_program(const std::vector<std::string>& args) {
  const int command = evaluate_command_line(args);
  if (command == command_refused) {
    batch_failure(refusal());
    batch_run_end();
  }
  if (command == command_batch) {
    // Only a failure's message waits for a key in a batch run: with the input at its end the
    // run ends as failed.
    plat::machine().on_input_end = [] { batch_run_end(); };
    // The bar shows the run's item; nothing is dispatched from it.
    run_menu(main_menu);
    if (shell.batch_mode == 1) {
      run_from_cad();
    } else {
      run_to_cad();
    }
    batch_run_end();
  }
  // The main menu is left only through Leave, a chain request or a fatal error, which end the
  // program; the menu is started again should it return.
  for (;;) run_menu(main_menu);
}

} // namespace translator
