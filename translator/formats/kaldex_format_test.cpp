// Number precision of the line formats.
#include "translator/formats/kaldex_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <vector>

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

// The lines must read as C's printf would print them, for every number the reader can hold.
TEST(CadPrint, NumbersAsPrintfPrintsThem) {
  const double values[] = {0.0, -0.0, 1.0, -2.5, 0.5, 1.5, 2.5, 0.125, 5e-7, 4.9999995e-7, 1.0 / 3.0,
                           123456.123456789, -98765.43210987654, 1.0e6, 1.0e22, 3.0e38, -1.0e-300,
                           std::numeric_limits<float>::max(), std::numeric_limits<double>::denorm_min()};
  for (int decimals : {6, 14, 30}) {
    CadOutput out;
    cad_output_init(out, decimals);
    for (double v : values) {
      out.pending.clear();
      out.column = 0;
      cad_print(out, CadLine::point_2d, {v, -v});
      std::vector<char> expected(1024);
      std::snprintf(expected.data(), expected.size(), "POINT  %.*f, %.*f\n", decimals, v, decimals, -v);
      EXPECT_EQ(out.pending, expected.data()) << v << " with " << decimals;
    }
  }
}

// What the reader could not take back: values it cannot hold are "not given", a number never
// takes a line past the reader's pieces (fewer decimals, then the next line).
TEST(CadPrint, NumbersTheReaderCannotHoldAndLongLines) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {nan, "1000000.000000"}, {-nan, "1000000.000000"}, {inf, "1000000.000000"}, {-inf, "-1000000.000000"},
      {1.0e300, "1000000.000000"}, {-std::numeric_limits<double>::max(), "-1000000.000000"},
  };
  for (const auto& c : cases) {
    CadOutput out;
    cad_output_init(out, 6);
    cad_print(out, CadLine::ztop, {c.v});
    EXPECT_EQ(out.pending, std::string("ZTOP ") + c.text + "\n") << c.v;
  }
  CadOutput out;
  cad_output_init(out, 99);
  cad_print(out, CadLine::line_3d, {3.0e38, -3.0e38, 1.0, 2.0, 3.0, 4.0});
  size_t start = 0;
  int lines = 0;
  for (size_t end = out.pending.find('\n'); end != std::string::npos; start = end + 1, end = out.pending.find('\n', start)) {
    EXPECT_LE(end - start, max_cad_line);
    ++lines;
  }
  EXPECT_EQ(lines, 6); // every number of this size takes a line of its own
  EXPECT_EQ(out.pending.rfind("LINE  300000000000000012135895401846682943488.0", 0), 0u);
}

// A name is written as one token: a plane name holding line ends and Ctrl-Z (seen in a shape
// file made by fuzzing) cut the drawing short, and the rest of it was lost.
TEST(CadPrint, NamesAreOneToken) {
  const struct {
    std::string name;
    const char* written;
  } cases[] = {
      {"SIDE", "SIDE"}, {"AB CD", "AB_CD"}, {std::string("\r\n\x1a\0X", 5), "____X"}, {"A,B", "A_B"},
      {"\x8e" "USSERE", "_USSERE"}, {"", "_"}, {"low", "low"},
  };
  for (const auto& c : cases) EXPECT_EQ(cad_name(c.name), c.written) << c.name;
}

TEST(CadPrint, NamesAndWidths) {
  CadOutput out;
  cad_output_init(out, 6);
  cad_print(out, CadLine::view_axes_first, {"SIDE", 1.0, 0.0, -0.5});
  cad_print(out, CadLine::view_axes_first, {"LONGNAME9", 1.0, 0.0, -0.5});
  cad_print(out, CadLine::pattern_position, {"BOLT", 1.0, 2.0, 3.0});
  cad_print(out, CadLine::ztop, {}); // missing values print nothing
  EXPECT_EQ(out.pending, "VIEW      SIDE  1.000000, 0.000000, -0.500000,\n"
                         "VIEW  LONGNAME9  1.000000, 0.000000, -0.500000,\n"
                         "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n"
                         "ZTOP \n");
}

} // namespace
} // namespace translator
