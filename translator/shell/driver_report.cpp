#include "translator/shell/driver_report.h"

#include "translator/shell/batch_result.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {

void driver_report(const std::string& text, bool ring) {
  if (shell.batch_mode != 0) {
    batch_failure(text);
    return;
  }
  if (ring) bell();
  press_any_key(text, status_row);
}

void note_untaken_layers(const std::vector<UntakenLayer>& untaken) {
  for (const UntakenLayer& layer : untaken) {
    const char* noun = layer.elements == 1 ? " element" : " elements";
    batch_note("layer " + layer.name + ": " + std::to_string(layer.elements) + noun + " not translated");
  }
}

void end_of_run() {
  clear_from(0, 0);
  if (shell.batch_mode == 0) draw_main_screen();
}

} // namespace translator
