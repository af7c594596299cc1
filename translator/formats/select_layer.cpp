#include "translator/formats/select_layer.h"

#include <algorithm>
#include <string>

#include "translator/core/jobplan.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

// An entry name with a '*' after its first character accepts every name that begins with the
// text before the '*'; any other entry name accepts only itself.
bool entry_accepts(const std::string& entry_name, std::string_view name) {
  size_t star = entry_name.find('*');
  if (star != std::string::npos && star > 0) return name.substr(0, star) == std::string_view(entry_name).substr(0, star);
  return entry_name == name;
}

bool is_free(const ToolLayerEntry& entry) { return entry.tool_radius < layer_entry_in_use; }

} // namespace

int select_layer(std::string_view cad_layer_name, int16_t& entry_index) {
  // Entry names hold at most 40 characters; a longer CAD name counts by its first 40.
  const std::string_view name = cad_layer_name.substr(0, max_cad_layer_name);
  const int layers = layer_entry_count;
  const int all = std::min(layer_entry_count + tool_entry_count, tool_layer_capacity);
  int winner = -1;
  for (int i = layers; i < all && winner < 0; ++i)
    if (tool_layer_table[i].cad_layer_name == name) winner = i;

  if (winner < 0) {
    int fallback = -1;
    for (int i = 0; i < all && winner < 0; ++i) {
      const std::string& entry_name = tool_layer_table[i].cad_layer_name;
      if (entry_name == "*" && fallback < 0) {
        fallback = i; // the first "*" entry is the default; a later one accepts only the name "*"
      } else if (entry_accepts(entry_name, name)) {
        winner = i;
      }
    }
    if (winner < 0) winner = fallback;
  }

  if (winner < 0) {
    if (settings.use_jobplan_layers != 0 || !all_layers_chosen(settings) || layers == 0) return 0;
    for (int i = 0; i < layers && winner < 0; ++i) {
      if (!is_free(tool_layer_table[i])) continue;
      winner = i;
      tool_layer_table[i].cad_layer_name = std::string(name);
    }
    if (winner < 0) winner = layers - 1;
  }

  if (winner < layers && is_free(tool_layer_table[winner])) tool_layer_table[winner].tool_radius = layer_entry_in_use;
  entry_index = static_cast<int16_t>(winner);
  return 1;
}

} // namespace translator
