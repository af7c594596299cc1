// Number precision of the line formats.
#include "translator/export/kaldex_format.h"

#include <gtest/gtest.h>

namespace translator {
namespace {

TEST(ExpandPrecision, EveryLfTakesTheDecimals) {
  const struct {
    const char* templ;
    int decimals;
    const char* expected;
  } cases[] = {
      {"ZTOP %lf\n", 6, "ZTOP %.6lf\n"},
      {"ZTOP %lf\n", 14, "ZTOP %.14lf\n"},
      {"VIEW  %8s  %lf, %lf, %lf,\n", 9, "VIEW  %8s  %.9lf, %.9lf, %.9lf,\n"},
      {",\n\t%lf, %lf", 10, ",\n\t%.10lf, %.10lf"},
      {"PATTERN %s, %l %f lf", 6, "PATTERN %s, %l %f lf"}, // only "%lf" is a number
      {"%lf", 123, "%.12lf"},                              // the first two digits
      {"%lf", -3, "%.6lf"},                                // no precision: the default
      {"", 6, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expand_precision(c.templ, c.decimals), c.expected) << c.templ;
}

TEST(CadOutput, LongNumbersPrintWhole) {
  CadOutput out;
  cad_output_init(out, 14);
  cad_print(out, CadLine::point_2d, 1.0e300, -2.5);
  const std::string text = out.pending;
  EXPECT_EQ(text.substr(0, 8), "POINT  1");
  EXPECT_EQ(text.size(), 7 + 301 + 15 + 2 + 17 + 1); // 1e300 has 301 digits before the point
  EXPECT_EQ(text.substr(text.size() - 20), ", -2.50000000000000\n");
}

} // namespace
} // namespace translator
