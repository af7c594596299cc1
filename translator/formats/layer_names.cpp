#include "translator/formats/layer_names.h"

#include "translator/core/ascii.h"

namespace translator {

namespace {

constexpr uint16_t jobplan_reference_bit = 0x8000;
constexpr int no_layer_number = 32000;

std::string upper_case(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = upper(c);
  return out;
}

} // namespace

CadLayer resolve_layer_name(const Element& e) {
  CadLayer layer;
  const int cam_layer = layer_index(e);
  if ((layer_word(e) & jobplan_reference_bit) != 0) {
    for (const ExportToolRecord& tool : export_tool_table) {
      if (tool.cam_layer != cam_layer) continue;
      layer.tool = &tool;
      if (tool.cad_layer_number < no_layer_number) {
        layer.named = true;
        layer.name = std::to_string(tool.cad_layer_number);
      } else if (!tool.cad_layer_name.empty()) {
        layer.named = true;
        layer.name = upper_case(tool.cad_layer_name);
      }
      break;
    }
    return layer;
  }
  if (cam_layer > 0) {
    for (const ExportLayerRecord& record : export_layer_table) {
      if (record.cam_layer != cam_layer) continue;
      layer.named = true;
      layer.name = upper_case(record.cad_layer_name);
      break;
    }
  }
  return layer;
}

} // namespace translator
