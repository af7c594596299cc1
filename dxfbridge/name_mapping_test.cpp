#include "dxfbridge/name_mapping.h"

#include <gtest/gtest.h>

namespace dxfbridge {
namespace {

TEST(NameMapping, KaldexLayerNames) {
  const std::vector<std::string> names{"0",          "PROFILE",   "Pocket",  "two words", "a,b", "M\xfc" "hle",
                                       "TAB\tSTOP",  "A_B",       "PROFILE", "",
                                       "CONTOUR_OF_THE_PLATE_TOP", "CONTOUR_OF_THE_PLATE_BOTTOM",
                                       "CONTOUR_OF_THE_PLATE_SIDE", "EXACTLY_NINETEEN_CH"};
  const NameMap m = map_names(names, 19, NameRules::kaldex);
  const std::vector<std::pair<std::string, std::string>> want{
      {"0", "0"},
      {"PROFILE", "PROFILE"},
      {"Pocket", "POCKET"},
      {"two words", "TWO_WORDS"},
      {"a,b", "A_B~2"}, // A_B is a name of the drawing already
      {"M\xfc" "hle", "M_HLE"},
      {"TAB\tSTOP", "TAB_STOP"},
      {"A_B", "A_B"},
      {"", "_"},
      {"CONTOUR_OF_THE_PLATE_TOP", "CONTOUR_OF_THE_PLAT"},
      {"CONTOUR_OF_THE_PLATE_BOTTOM", "CONTOUR_OF_THE_PL~2"},
      {"CONTOUR_OF_THE_PLATE_SIDE", "CONTOUR_OF_THE_PL~3"},
      {"EXACTLY_NINETEEN_CH", "EXACTLY_NINETEEN_CH"},
  };
  for (const auto& [from, to] : want) EXPECT_EQ(m.names.at(from), to) << from;
  // Each changed name once, in the order given; the repeated PROFILE is no second entry.
  ASSERT_EQ(m.changed.size(), 9u);
  EXPECT_EQ(m.changed[0].from, "Pocket");
  EXPECT_EQ(m.changed[8].from, "CONTOUR_OF_THE_PLATE_SIDE");
}

TEST(NameMapping, DxfTableNames) {
  const NameMap m = map_names({"BOLTS", "A*B", "X<Y>", "P~2", "A_B"}, 255, NameRules::dxf);
  EXPECT_EQ(m.names.at("BOLTS"), "BOLTS");
  EXPECT_EQ(m.names.at("P~2"), "P~2");
  EXPECT_EQ(m.names.at("A*B"), "A_B~2");
  EXPECT_EQ(m.names.at("X<Y>"), "X_Y_");
}

} // namespace
} // namespace dxfbridge
