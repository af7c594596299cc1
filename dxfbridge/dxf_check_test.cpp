// Files dxflib would misread or trip over are refused before it sees them.
#include "dxfbridge/dxf_check.h"

#include <gtest/gtest.h>

#include <string>

namespace dxfbridge {
namespace {

const std::string minimal =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n"
    "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";

TEST(DxfCheck, ACompleteFilePasses) {
  EXPECT_EQ(check_dxf_text(minimal), "");
  std::string crlf;
  for (char c : minimal) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(check_dxf_text(crlf + "\r\n\r\n"), "") << "CR LF line ends and blank lines after EOF";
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
      {"  0\nSECTION\n  1\n" + std::string(2000, 'x') + "\n  0\nEOF\n", "line 4 is longer than 1022 characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(check_dxf_text(c.text), c.error) << c.text.substr(0, 60);
}

TEST(DxfCheck, AFileCutAtAnyLengthIsRefused) {
  // Only the whole file, or the whole file less its last line end, is complete.
  for (size_t n = 0; n + 1 < minimal.size(); ++n)
    EXPECT_NE(check_dxf_text(minimal.substr(0, n)), "") << "cut at " << n;
}

} // namespace
} // namespace dxfbridge
