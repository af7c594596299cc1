// The CAD file prompt shared by the two drivers, with quick start and the From CAD chain.
#include <string>

#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/plane_table.h"
#include "translator/shell/chain_file.h"
#include "translator/shell/config_files.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/file_names.h"
#include "translator/shell/file_prompt.h"

namespace translator {

int prompt_cad_file(std::string& path, const std::string& text, bool from_cad, int flags) {
  // A chained program finds the directories chosen so far.
  save_path_files();
  save_cad_path();
  if (shell.quick_start != 0) {
    path = replace_extension(path, cad_extension);
    shell.quick_start = 0;
    return 0;
  }
  const std::string chain_batch = std::string(settings.from_chain_name) + ".bat";
  const bool chain_armed = from_cad && settings.kaldex_chaining == 1 && file_exists(chain_batch);
  if (!chain_armed) return prompt_file_name(2, 0, path, text.c_str(), cad_extension, flags);

  const int result = prompt_file_name(2, 0, path, text.c_str(), settings.kaldex_extension, flags);
  if (!(result & prompt_cancelled)) {
    std::string dir, name;
    split_path(path, dir, name, true);
    store_reset();
    write_chain_file(chain_batch, name, path);
    // The chain file could not be written and the run goes on: its plane table is made again.
    init_plane_table();
  }
  return result;
}

} // namespace translator
