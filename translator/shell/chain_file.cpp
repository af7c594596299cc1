#include "translator/shell/chain_file.h"

#include "platform/dos_file.h"
#include "translator/core/shell_state.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {

void write_chain_file(const std::string& batch, const std::string& name, const std::string& full_path) {
  plat::TextFile file;
  if (plat::text_create(chain_file_name, file) == plat::dos_ok) {
    const bool written = plat::text_write(file, batch + " " + name + " " + full_path + "\n");
    if (plat::text_close(file) == plat::dos_ok && written) screen_shutdown(3);
    // A cut line would start the wrong program or drawing: the file must not stay.
    plat::file_delete(chain_file_name);
  }
  if (shell.batch_mode == 0) press_any_key("Cannot open chain file", status_row);
}

} // namespace translator
