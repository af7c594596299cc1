// Files dxflib would misread or trip over are refused before it sees them.
#include "dxfbridge/dxf_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dxfbridge {
namespace {

// The polyline announces two vertices in group 90 and gives two group 10 values, so the counts
// agree. The LINE after it has a group 10 as well, which must not be added to the polyline's.
const std::string minimal =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n"
    "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";

// For the tests that look only at the reason; the prepared text is dropped.
std::string check(std::string_view text) {
  std::string prepared;
  return check_dxf_text(text, prepared);
}

std::string with_line_ends(const std::string& text, const std::string& end) {
  std::string out;
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

// The prepared form of the minimal drawing is the reference: each variant of the same drawing must
// come out byte for byte equal to it.
TEST(DxfCheck, FilesOfCadProgramsPassAndDxflibGetsThemPlain) {
  std::string prepared;
  EXPECT_EQ(check_dxf_text(minimal, prepared), "");
  // Copied because the calls below overwrite prepared.
  const std::string plain = prepared;
  // The padding before the group codes is gone: "  0" comes out as "0".
  EXPECT_EQ(plain.substr(0, 21), "0\nSECTION\n2\nENTITIES\n");
  const std::string long_value(3000, 'x');
  // This section has no EOF of its own; it is put before the minimal drawing, which ends the file.
  const std::string long_line = "  0\nSECTION\n  2\nOBJECTS\n  1\n" + long_value + "\n  0\nENDSEC\n";
  const struct {
    std::string text;
    const char* what;
  } cases[] = {
      {with_line_ends(minimal, "\r\n") + "\r\n\r\n", "CR LF line ends and blank lines after EOF"},
      {with_line_ends(minimal, "\r"), "CR line ends"},
      {"\xEF\xBB\xBF" + minimal, "a byte order mark"},
      {minimal + "garbage after the end\n\x1a", "data after EOF"},
      {minimal.substr(0, minimal.size() - 1), "no line end after EOF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_dxf_text(c.text, prepared), "") << c.what;
    EXPECT_EQ(prepared, plain) << c.what;
  }
  // A line longer than dxflib reads, in a section the bridge never carries: cut for dxflib.
  EXPECT_EQ(check_dxf_text(long_line + minimal, prepared), "");
  // The value of 3000 characters comes out with its first 1022, and the pairs after it stay in
  // step, so the minimal drawing follows unchanged.
  EXPECT_EQ(prepared, "0\nSECTION\n2\nOBJECTS\n1\n" + long_value.substr(0, dxf_max_line) + "\n0\nENDSEC\n" + plain);
  // A spline by control points that leaves out its fit-point count gets a count of 0.
  const std::string spline = "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 71\n1\n 72\n4\n 73\n2\n"
                             " 40\n0\n 40\n0\n 40\n1\n 40\n1\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n  0\nENDSEC\n  0\nEOF\n";
  // Four knots (group 40) and two control points (group 10) match the counts in groups 72 and 73.
  // Group 74 is absent and there is no group 11, the one case where a missing count is accepted.
  EXPECT_EQ(check_dxf_text(spline, prepared), "");
  // The added pair 74, 0 comes directly after the entity's type and before its first own pair, 71,
  // so the count is known before any of the spline's data is read.
  EXPECT_EQ(prepared.substr(0, 40), "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n74\n0\n71\n1\n");
}

TEST(DxfCheck, BadFilesGetTheirReason) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "the file is empty"},
      {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binary DXF is not supported; save the drawing as ASCII DXF"},
      {std::string("  0\nSECTION\n\0\0", 15), "not a DXF file: it holds binary data"},
      {"Just some notes\nabout a part\n", "not a DXF file: it does not begin with a group code"},
      {"  0\nSECTION\n  2\nENTITIES\nLINE\n  8\n", "not a DXF file: line 5 is no group code"},
      {"  8\nLAYER\n  0\nEOF\n", "not a DXF file: it does not begin with a section"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n", "the file is cut short: it does not end with EOF"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n5\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n",
       "LWPOLYLINE at line 5 announces 5 values of group 10 but holds 1"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n2147483647\n  0\nENDSEC\n  0\nEOF\n",
       "LWPOLYLINE at line 5 announces 2147483647 values of group 10 but holds 0"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n-3\n  0\nENDSEC\n  0\nEOF\n",
       "LWPOLYLINE at line 5 has a bad count"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 72\n2\n 73\n0\n 74\n0\n 40\n0\n  0\nENDSEC\n  0\nEOF\n",
       "SPLINE at line 5 announces 2 values of group 40 but holds 1"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 72\n0\n 74\n0\n 10\n0\n  0\nENDSEC\n  0\nEOF\n",
       "SPLINE at line 5 does not say how many values of group 10 it holds (group 73)"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n",
       "LWPOLYLINE at line 5 does not say how many values of group 10 it holds (group 90)"},
      {"  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 72\n0\n 73\n0\n 11\n0\n  0\nENDSEC\n  0\nEOF\n",
       "SPLINE at line 5 does not say how many values of group 11 it holds (group 74)"},
      {"  0\nSECTION\n" + std::string(2000, '9') + "\n1\n  0\nEOF\n", "not a DXF file: line 3 is no group code"},
  };
  // The text is cut to 60 characters in a failure message because one case holds more than 2000.
  for (const auto& c : cases) EXPECT_EQ(check(c.text), c.error) << c.text.substr(0, 60);
}

// Tries each prefix from the empty text up to the one ending in "EO". Just that some reason is
// given is tested, as it varies with the place of the cut: none at all is an empty file, and a cut
// after a whole pair lacks EOF.
TEST(DxfCheck, AFileCutAtAnyLengthIsRefused) {
  // Only the whole file, or the whole file less its last line end, is complete.
  for (size_t n = 0; n + 1 < minimal.size(); ++n)
    EXPECT_NE(check(minimal.substr(0, n)), "") << "cut at " << n;
}

} // namespace
} // namespace dxfbridge
