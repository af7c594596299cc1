/*
 * Checks each kind of settings field in both directions: a typed text goes through store_field,
 * the setting it reaches is compared, and field_text must then show the expected text. The tests
 * are tables of such cases working on the shared settings object, which the fixture resets around
 * each test. Some tests also write settings directly, to reach values that typing into those
 * fields cannot produce.
 */
#include "translator/shell/settings_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

// The stored value is a double so that real and int16 fields can share one table; a double holds
// every int16 exactly.
struct FieldCase {
  const char* typed;
  double stored;       // the setting afterwards
  const char* shown;   // the field's text afterwards
};

class SettingsFields : public ::testing::Test {
protected:
  // The settings are global, so they are reset before a test to give it a known start and again
  // afterwards to leave nothing behind for later tests.
  void SetUp() override { settings = ConversionSettings{}; }
  void TearDown() override { settings = ConversionSettings{}; }
};

TEST_F(SettingsFields, YesNoFieldsCompareTheFirstLetterWithTheirTrueWord) {
  // Row and prompt have no influence on field_text or store_field, so the values given here and
  // below don't affect the results.
  const SettingsField use_3d{.row = 7, .prompt = "", .kind = FieldKind::yes_no, .flag_or_int = &settings.use_3d_shape};
  // The setting is the negative of the question shown, so the words are swapped: "n" matches the
  // true word "No" and stores 1.
  const SettingsField sort{.row = 8, .prompt = "", .kind = FieldKind::yes_no, .flag_or_int = &settings.no_sort,
                           .true_word = "No", .false_word = "Yes"};
  const SettingsField depth{.row = 14, .prompt = "", .kind = FieldKind::yes_no, .flag_or_int = &settings.depth_hole_full,
                            .true_word = "Full", .false_word = "Tip"};
  const struct {
    const SettingsField& field;
    const char* typed;
    int16_t stored;
    const char* shown;
  } cases[] = {
      {use_3d, "yes", 1, "Yes"}, {use_3d, "Y", 1, "Yes"}, {use_3d, "No", 0, "No"}, {use_3d, "x", 0, "No"},
      {use_3d, "", 0, "No"},     {sort, "n", 1, "No"},    {sort, "y", 0, "Yes"},  {sort, "q", 0, "Yes"},
      {depth, "f", 1, "Full"},   {depth, "F", 1, "Full"}, {depth, "t", 0, "Tip"}, {depth, "x", 0, "Tip"},
  };
  // Each case starts from 7, a value that store_field never writes to a flag, so a result left
  // over from the previous case cannot pass.
  for (const auto& c : cases) {
    *c.field.flag_or_int = 7;
    store_field(c.field, c.typed);
    EXPECT_EQ(*c.field.flag_or_int, c.stored) << c.typed;
    EXPECT_EQ(field_text(c.field), c.shown) << c.typed;
  }
}

TEST_F(SettingsFields, NumbersAndTheNotApplicableMark) {
  const SettingsField tolerance{.row = 10, .prompt = "", .kind = FieldKind::real, .real = &settings.connect_tolerance};
  // The high limit lies below 32000, so a typed "?" ends as 10000 and reads back as a number.
  const SettingsField planes{.row = 14, .prompt = "", .kind = FieldKind::int_or_unknown,
                             .flag_or_int = &settings.max_ref_planes, .low = 250, .high = 10000};
  // A narrow range shows both limits at work: "-9" is raised to 6, and "?" is lowered to 14.
  const SettingsField decimals{.row = 16, .prompt = "", .kind = FieldKind::int_or_unknown,
                               .flag_or_int = &settings.kaldex_decimals, .low = 6, .high = 14};
  // This kind has no range of its own: "99999" stops at the int16 limit of 32767, and anything
  // below 1 becomes 2000.
  const SettingsField elements{.row = 13, .prompt = "", .kind = FieldKind::int_plain, .flag_or_int = &settings.max_elements};
  const struct {
    const SettingsField& field;
    FieldCase c;
  } cases[] = {
      {tolerance, {"0.0125", 0.0125, "0.0125"}},
      {tolerance, {"?", 1.0e6, "?"}},
      {tolerance, {"?5", 1.0e6, "?"}},
      {tolerance, {"2500000", 2.5e6, "?"}},
      {tolerance, {"999999", 999999, "999999"}},
      {tolerance, {"1234567.5e-6", 1.2345675, "1.23457"}},
      {tolerance, {"", 0, "0"}},
      {tolerance, {"abc", 0, "0"}},
      {tolerance, {" -3.5mm", -3.5, "-3.5"}},
      {planes, {"?", 10000, "10000"}},
      {planes, {"5", 250, "250"}},
      {planes, {"1200", 1200, "1200"}},
      {planes, {"99999999", 10000, "10000"}},
      {decimals, {"?", 14, "14"}},
      {decimals, {"8", 8, "8"}},
      {decimals, {"-9", 6, "6"}},
      {elements, {"abc", 2000, "2000"}},
      {elements, {"0", 2000, "2000"}},
      {elements, {"  750", 750, "750"}},
      {elements, {"-5", 2000, "2000"}},
      {elements, {"99999", 32767, "32767"}},
  };
  // The cases run in order on the same settings without a reset, so each one overwrites what the
  // case before it stored.
  for (const auto& [field, c] : cases) {
    store_field(field, c.typed);
    // Only a real field sets the real pointer, so a null one means the value is an int16.
    const double stored = field.real ? *field.real : *field.flag_or_int;
    EXPECT_DOUBLE_EQ(stored, c.stored) << c.typed;
    EXPECT_EQ(field_text(field), c.shown) << c.typed;
  }
  // Values held outside the editor's ranges are shown by the same rules.
  settings.max_ref_planes = 32000;
  // The mark can appear here only because 32000 was assigned directly; typed input would have been
  // clamped to 10000.
  EXPECT_EQ(field_text(planes), "?");
  // Typing cannot leave a negative value in this field, since store_field replaces it with 2000.
  settings.max_elements = -1;
  EXPECT_EQ(field_text(elements), "*");
  // The mark is recognized with a negative sign as well.
  settings.connect_tolerance = -1.0e6;
  EXPECT_EQ(field_text(tolerance), "?");
}

// The list has no pointer in its field; store_field and field_text both use the layer ranges in
// settings.
TEST_F(SettingsFields, TheLayerListStoresRanges) {
  const SettingsField layers{.row = 5, .prompt = "", .kind = FieldKind::layer_list};
  // The count is checked apart from the ranges, because -1 means no list was stored and the old
  // ranges are left untouched. Twelve typed numbers give ten ranges, as the list stops when it is
  // full, and "40000-5" holds 40000 at 32767 and then raises the high end to match.
  const struct {
    const char* typed;
    int16_t count;
    std::vector<std::pair<int, int>> ranges;
    const char* shown;
  } cases[] = {
      {"2,5-9,12 3", 3, {{2, 2}, {5, 9}, {12, 12}}, "2,5-9,12"},
      {"*", -1, {}, "*"},
      {"", -1, {}, "*"},
      {" 2", -1, {}, "*"},
      {"7", 1, {{7, 7}}, "7"},
      {"3--8,4 to -10", 2, {{3, 8}, {4, 10}}, "3-8,4-10"},
      {"1,,x,2", 2, {{1, 1}, {2, 2}}, "1,2"},
      {"1,2,3,4,5,6,7,8,9,10,11,12", 10, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
       "1,2,3,4,5,6,7,8,9,10"},
      {"40000-5", 1, {{32767, 32767}}, "32767"},
  };
  for (const auto& c : cases) {
    store_field(layers, c.typed);
    EXPECT_EQ(settings.layer_range_count, c.count) << c.typed;
    // Only the expected ranges are compared; slots past the count may still hold values from
    // earlier cases.
    for (size_t i = 0; i < c.ranges.size(); ++i) {
      EXPECT_EQ(settings.layer_ranges[i].low, c.ranges[i].first) << c.typed << " range " << i;
      EXPECT_EQ(settings.layer_ranges[i].high, c.ranges[i].second) << c.typed << " range " << i;
    }
    EXPECT_EQ(field_text(layers), c.shown) << c.typed;
  }
  // Ranges read from a settings file are shown with their signs dropped, and kept so.
  settings.layer_range_count = 2;
  settings.layer_ranges[0] = {-4, -4};
  settings.layer_ranges[1] = {1, -6};
  // This call must come before the next two checks, since it is field_text that drops the signs in
  // the stored ranges.
  EXPECT_EQ(field_text(layers), "4,1-6");
  EXPECT_EQ(settings.layer_ranges[0].low, 4);
  EXPECT_EQ(settings.layer_ranges[1].high, 6);
  // A count of 0 shows the same "*" as -1, even though the two ranges are still in the array.
  settings.layer_range_count = 0;
  EXPECT_EQ(field_text(layers), "*");
}

// The eight characters are counted with their blanks: "my chain" is exactly eight and keeps seven,
// while "longername" loses its last two letters.
TEST_F(SettingsFields, ChainNamesKeepEightCharactersWithoutBlanks) {
  // The default name applies whenever nothing is left after the blanks are dropped, so three
  // blanks act like an empty input.
  const SettingsField from{.row = 19, .prompt = "", .kind = FieldKind::name, .name = settings.from_chain_name,
                           .default_name = "frkaldex"};
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"my chain", "mychain"}, {"", "frkaldex"}, {"   ", "frkaldex"}, {"longername", "longerna"}, {"a b c d e f", "abcd"},
  };
  for (const auto& c : cases) {
    store_field(from, c.typed);
    // Comparing as a C string also checks the terminator: a shorter name must not show the tail of
    // the longer one stored before it.
    EXPECT_STREQ(settings.from_chain_name, c.stored) << c.typed;
    EXPECT_EQ(field_text(from), c.stored) << c.typed;
  }
}

} // namespace
} // namespace translator
