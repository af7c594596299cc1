/*
 * Holds the job plan tables and their counts as globals, and sorts operation codes into hole
 * classes.
 */
#include "translator/core/jobplan.h"

namespace translator {

std::array<ToolLayerEntry, tool_layer_capacity> tool_layer_table;
int16_t layer_entry_count = 0;
int16_t tool_entry_count = 0;
int16_t cam_layer_base = 1;
int16_t jobplan_hole_mode = 0;
std::vector<ExportToolRecord> export_tool_table;
std::vector<ExportLayerRecord> export_layer_table;

int op_hole_class(int operation) {
  if (jobplan_hole_mode != 1) return 0;
  switch (operation) {
  case 1: return 1;
  case 2: case 10: case 11: return 2;
  case 3: case 4: case 8: case 9: return 3;
  default: return 0;
  }
}

// `tool_layer_table` is emptied by its counts alone; the old entries stay in the array.
// `cam_layer_base` and `jobplan_hole_mode` keep their values.
void jobplan_reset() {
  export_tool_table.clear();
  export_layer_table.clear();
  layer_entry_count = 0;
  tool_entry_count = 0;
}

} // namespace translator
