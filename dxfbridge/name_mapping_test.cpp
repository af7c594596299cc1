/*
 * Feeds whole lists of names to map_names and checks both results: the lookup from given to mapped
 * name, and the list of changed names. A list goes in at once because one name's result depends on
 * the others: a name that already fits keeps its spelling, and a later clash gets a suffix such as
 * ~2. The tests cover the kaldex rules with a limit of 19, characters outside ASCII under the same
 * rules, and the dxf rules with a limit of 255.
 */
#include "dxfbridge/name_mapping.h"

#include <gtest/gtest.h>

namespace dxfbridge {
namespace {

TEST(NameMapping, KaldexLayerNames) {
  const std::vector<std::string> names{"0",          "PROFILE",   "Pocket",  "two words", "a,b", "M\xfc" "hle",
                                       "TAB\tSTOP",  "A_B",       "PROFILE", "",
                                       "CONTOUR_OF_THE_PLATE_TOP", "CONTOUR_OF_THE_PLATE_BOTTOM",
                                       "CONTOUR_OF_THE_PLATE_SIDE", "EXACTLY_NINETEEN_CH"};
  // The limit includes the suffix: CONTOUR_OF_THE_PLATE_TOP is cut to 19 characters, while the
  // BOTTOM and SIDE names keep only 17 to leave room for ~2 and ~3.
  const NameMap m = map_names(names, 19, NameRules::kaldex);
  const std::vector<std::pair<std::string, std::string>> want{
      {"0", "0"},
      {"PROFILE", "PROFILE"},
      {"Pocket", "POCKET"},
      {"two words", "TWO_WORDS"},
      {"a,b", "A_B~2"}, // A_B is a name of the drawing already
      {"M\xfc" "hle", "MUHLE"},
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

TEST(NameMapping, CharactersOutsideAsciiAreOneUnitEach) {
  const std::string lambda = "\\U+039B\\U+0391\\U+039C\\U+0392\\U+0394\\U+0391 \\U+0391\\U+039D\\U+03A9 \\U+039A\\U+0391\\U+03A4\\U+03A9";
  const std::vector<std::string> names{lambda, lambda + " \\U+039C\\U+0395\\U+03a3\\U+0391", "\xce\x9b\xce\x91\xce\x9c\xce\x92\xce\x94\xce\x91",
                                       "\xc3\x96" "ffnung", "\\U+4E2D\\U+6587", "\\U+12", "\xe4\xb8"};
  const NameMap m = map_names(names, 19, NameRules::kaldex);
  // The limit counts mapped characters, not the seven bytes of each escape, so this long input is
  // not cut.
  EXPECT_EQ(m.names.at(names[0]), "LAMVDA_ANO_KATO");
  EXPECT_EQ(m.names.at(names[1]), "LAMVDA_ANO_KATO_MES");
  EXPECT_EQ(m.names.at(names[2]), "LAMVDA") << "UTF-8";
  EXPECT_EQ(m.names.at(names[3]), "OFFNUNG");
  EXPECT_EQ(m.names.at(names[4]), "__") << "no Latin letters: one '_' per character";
  EXPECT_EQ(m.names.at(names[5]), "\\U+12") << "no escape, a name KALDEX can hold";
  EXPECT_EQ(m.names.at(names[6]), "A_") << "a cut UTF-8 sequence: Latin-1 bytes";
  // Only names[5] stays as it was.
  EXPECT_EQ(m.changed.size(), names.size() - 1);
}

TEST(NameMapping, DxfTableNames) {
  const NameMap m = map_names({"BOLTS", "A*B", "X<Y>", "P~2", "A_B"}, 255, NameRules::dxf);
  EXPECT_EQ(m.names.at("BOLTS"), "BOLTS");
  EXPECT_EQ(m.names.at("P~2"), "P~2");
  // A*B comes before A_B in the list and still gets the suffix, because A_B needs no change.
  EXPECT_EQ(m.names.at("A*B"), "A_B~2");
  EXPECT_EQ(m.names.at("X<Y>"), "X_Y_");
}

} // namespace
} // namespace dxfbridge
