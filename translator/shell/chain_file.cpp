#include "translator/shell/chain_file.h"

#include "platform/dos_file.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {

void write_chain_file(const std::string& batch, const std::string& name, const std::string& full_path) {
  // A cut line would start the wrong program or drawing: the line is written beside the file
  // and takes its place only when complete.
  plat::TextFile file;
  std::string temporary;
  if (plat::text_create_temporary(chain_file_name, temporary, file) == plat::dos_ok) {
    plat::text_write(file, batch + " " + name + " " + full_path + "\n");
    if (plat::text_commit(file, temporary, chain_file_name) == plat::dos_ok) screen_shutdown(3);
  }
  batch_stage(chain_file_name);
  if (shell.batch_mode == 0) {
    press_any_key("Cannot open chain file", status_row);
  } else {
    batch_failure("Cannot open chain file");
  }
}

} // namespace translator
