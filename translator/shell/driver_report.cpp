/*
 * Routes a driver's message by run mode: a batch run records it as its failure and returns without
 * waiting for a key.
 */
#include "translator/shell/driver_report.h"

#include "translator/shell/batch_result.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {

void driver_report(const std::string& text, bool ring) {
  if (shell.batch_mode != 0) {
    batch_failure(text);
    return;
  }
  if (ring) bell();
  press_any_key(text, status_row);
}

void end_of_run() {
  clear_from(0, 0);
  // A batch run ends on the cleared screen.
  if (shell.batch_mode == 0) draw_main_screen();
}

} // namespace translator
