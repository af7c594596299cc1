#include "translator/formats/select_layer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

// Fills the table with layer entries (in use) and tool entries of the given names.
void set_entries(const std::vector<std::string>& layers, const std::vector<std::string>& tools = {}) {
  jobplan_reset();
  for (const std::string& name : layers) {
    ToolLayerEntry& e = tool_layer_table[layer_entry_count++];
    e = ToolLayerEntry{};
    e.cad_layer_name = name;
  }
  for (const std::string& name : tools) {
    ToolLayerEntry& e = tool_layer_table[layer_entry_count + tool_entry_count++];
    e = ToolLayerEntry{};
    e.operation = 2;
    e.tool_radius = 3.0;
    e.cad_layer_name = name;
  }
}

// The entry a CAD layer goes to, or -1 when it is not translated.
int layer_of(const std::string& name) {
  int16_t index = -7;
  return select_layer(name, index) ? index : -1;
}

class SelectLayer : public ::testing::Test {
protected:
  void SetUp() override {
    settings = ConversionSettings{};
    settings.tool_slot_count = 50;
  }
};

TEST_F(SelectLayer, PrefixAndDefaultEntries) {
  set_entries({"WALL*", "*", "DOOR", "*X", "W*", "*"});
  struct Case { const char* name; int entry; };
  for (Case c : {Case{"WALL", 0}, Case{"WALLS", 0}, Case{"WALL2", 0}, Case{"DOOR", 2}, Case{"*X", 3},
                 Case{"AX", 1}, Case{"WAL", 4}, Case{"ROOF", 1}, Case{"wall", 1}, Case{"*", 5}}) {
    EXPECT_EQ(layer_of(c.name), c.entry) << c.name;
  }
}

TEST_F(SelectLayer, AToolEntryOfTheExactNameWinsOverLayerEntries) {
  set_entries({"HOLE*", "HOLE5"}, {"HOLE*X", "HOLE5"});
  EXPECT_EQ(layer_of("HOLE5"), 3);
  EXPECT_EQ(layer_of("HOLE6"), 0);
  EXPECT_EQ(tool_layer_table[3].tool_radius, 3.0);
  // Without an exact tool name the tool entries take part in the scan after the layer entries.
  set_entries({"A"}, {"B*"});
  EXPECT_EQ(layer_of("BB"), 1);
}

TEST_F(SelectLayer, FreeLayerEntriesAreTakenOverByNewNames) {
  // -1 and 0 (hand-written or older settings files) both mean all layers.
  for (int16_t all : {-1, 0}) {
    SCOPED_TRACE(all);
    jobplan_reset();
    settings.layer_range_count = all;
    build_import_layer_entries();
    ASSERT_EQ(layer_entry_count, 50);
    EXPECT_EQ(layer_of("WALL"), 1);
    EXPECT_EQ(tool_layer_table[1].cad_layer_name, "WALL");
    EXPECT_EQ(tool_layer_table[1].tool_radius, layer_entry_in_use);
    EXPECT_EQ(layer_of("ROOF"), 2);
    EXPECT_EQ(layer_of("WALL"), 1);
    EXPECT_EQ(layer_of("7"), 7); // its number is still its name
    EXPECT_EQ(tool_layer_table[7].tool_radius, layer_entry_in_use);
    EXPECT_EQ(layer_of("0"), 0);
    for (int i = 0; i < 46; ++i) layer_of("NEW" + std::to_string(i));
    EXPECT_EQ(tool_layer_table[49].cad_layer_name, "NEW45");
    // All entries taken: further names share the last one, which keeps its name.
    EXPECT_EQ(layer_of("EXTRA"), 49);
    EXPECT_EQ(layer_of("MORE"), 49);
    EXPECT_EQ(tool_layer_table[49].cad_layer_name, "NEW45");
  }
}

TEST_F(SelectLayer, AWinningFreeEntryBecomesInUse) {
  set_entries({"0", "1"});
  tool_layer_table[1].tool_radius = layer_entry_free;
  settings.layer_range_count = 0;
  EXPECT_EQ(layer_of("1"), 1);
  EXPECT_EQ(tool_layer_table[1].tool_radius, layer_entry_in_use);
}

TEST_F(SelectLayer, UnmatchedLayersAreRejectedWhenLayersAreChosen) {
  struct Case { int16_t use_jobplan_layers; int16_t layer_range_count; int entry; };
  for (Case c : {Case{0, -1, 1}, Case{1, -1, -1}, Case{0, 0, 1}, Case{0, 2, -1}}) {
    set_entries({"0", "1"});
    tool_layer_table[1].tool_radius = layer_entry_free;
    settings.use_jobplan_layers = c.use_jobplan_layers;
    settings.layer_range_count = c.layer_range_count;
    EXPECT_EQ(layer_of("ROOF"), c.entry) << c.use_jobplan_layers << " " << c.layer_range_count;
  }
  set_entries({});
  settings.use_jobplan_layers = 0;
  settings.layer_range_count = -1;
  EXPECT_EQ(layer_of("ROOF"), -1); // no layer entry to take
}

TEST_F(SelectLayer, LongNamesCountByTheirFirstFortyCharacters) {
  set_entries({"0", "1"});
  tool_layer_table[1].tool_radius = layer_entry_free;
  settings.layer_range_count = -1;
  EXPECT_EQ(layer_of(std::string(45, 'L')), 1);
  EXPECT_EQ(tool_layer_table[1].cad_layer_name, std::string(40, 'L'));
  EXPECT_EQ(layer_of(std::string(45, 'L')), 1);
  EXPECT_EQ(layer_of(std::string(40, 'L') + "X"), 1);
}

} // namespace
} // namespace translator
