// CAD layer names from the export tables: tools by number or name, layers by CAM layer.
#include "translator/formats/layer_names.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/core/jobplan.h"

namespace translator {
namespace {

ExportToolRecord tool(int cam_layer, int number, const std::string& name) {
  ExportToolRecord t;
  t.cam_layer = static_cast<int16_t>(cam_layer);
  t.cad_layer_number = static_cast<int16_t>(number);
  t.cad_layer_name = name;
  return t;
}

const std::string long_name = "pocket_roughing_layer_with_a_long_name_4"; // 40 characters

TEST(ResolveLayerName, FromToolsAndLayers) {
  ASSERT_EQ(long_name.size(), 40u);
  jobplan_reset();
  export_tool_table = {tool(3, 12, "x"), tool(3, 99, "y"), tool(4, 32000, "drill"), tool(6, 32500, ""),
                       tool(7, -4, "")};
  export_layer_table = {{0, "zero"}, {5, "Profile"}, {8, long_name}, {8, "second"}};
  const struct {
    uint16_t word;
    bool named;
    std::string name;
    int tool_number; // cad_layer_number of the tool found, 0: none
  } cases[] = {
      {0x8000 | 3, true, "12", 12},             // the first tool of the CAM layer, by number
      {0x8000 | 0x4000 | 3, true, "12", 12},    // bit 14 is not part of the CAM layer
      {0x8000 | 4, true, "DRILL", 32000},       // no number: the name, upper case
      {0x8000 | 6, false, "", 32500},           // neither: no name, the tool is still found
      {0x8000 | 7, true, "-4", -4},
      {0x8000 | 9, false, "", 0},               // no tool of that CAM layer
      {5, true, "PROFILE", 0},
      {0x4000 | 5, true, "PROFILE", 0},
      {8, true, "POCKET_ROUGHING_LAYER_WITH_A_LONG_NAME_4", 0}, // the whole name, first record
      {0, false, "", 0},                        // CAM layer 0 is never named
      {9, false, "", 0},
  };
  for (const auto& c : cases) {
    Element e;
    set_layer_word(e, c.word);
    const CadLayer layer = resolve_layer_name(e);
    EXPECT_EQ(layer.named, c.named) << std::hex << c.word;
    EXPECT_EQ(layer.name, c.name) << std::hex << c.word;
    if (c.tool_number == 0) {
      EXPECT_EQ(layer.tool, nullptr) << std::hex << c.word;
    } else {
      ASSERT_NE(layer.tool, nullptr) << std::hex << c.word;
      EXPECT_EQ(layer.tool->cad_layer_number, c.tool_number) << std::hex << c.word;
    }
  }
  jobplan_reset();
}

} // namespace
} // namespace translator
