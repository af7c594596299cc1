/*
 * Resets translator state that outlives a run, so that an input starts from the same settings and
 * tables whatever ran before it.
 */
#include "fuzz/translator_setup.h"

#include "translator/convert/conversion.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/screen.h"

namespace fuzz {

void fresh_conversion(bool use_3d) {
  using namespace translator;
  // The initialiser runs on the first call only; later calls skip it.
  static const bool started = [] {
    init_pattern_table();
    silent_bell = 1;
    return true;
  }();
  (void)started;
  release_conversion();
  settings = ConversionSettings{};
  // Must follow the line above, whose defaults would overwrite it.
  settings.use_3d_shape = use_3d ? 1 : 0;
  init_plane_table();
  jobplan_reset();
  jobplan_hole_mode = 0;
  ToolLayerEntry& all = tool_layer_table[0];
  all = ToolLayerEntry{};
  all.cam_layer = 1;
  all.cad_layer_name = "*";
  layer_entry_count = 1;
}

} // namespace fuzz
