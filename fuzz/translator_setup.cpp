#include "fuzz/translator_setup.h"

#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/ui/prompts.h"
#include "translator/core/shell_state.h"

namespace fuzz {

void fresh_conversion(bool use_3d) {
  using namespace translator;
  static const bool started = [] {
    init_pattern_table();
    silent_bell = 1;
    return true;
  }();
  (void)started;
  store_reset();
  settings = ConversionSettings{};
  settings.use_3d_shape = use_3d ? 1 : 0;
  init_plane_table();
  jobplan_reset();
  jobplan_hole_mode = 0;
  ToolLayerEntry& all = tool_layer_table[0];
  all = ToolLayerEntry{};
  all.cam_layer = 1;
  all.cad_layer_name = "*";
  layer_entry_count = 1;
  shell = ShellState{};
  shell.batch_mode = 2;
}

} // namespace fuzz
