/*
 * Runs both escaping functions over one table of inputs, then checks the `also` argument on its
 * own.
 */
#include "translator/core/printable_text.h"

#include <gtest/gtest.h>

namespace translator {
namespace {

TEST(PrintableText, ControlBytesAreWrittenAsHexAndTheRestAsItIs) {
  // Only the row with UTF-8 bytes expects different results from the two functions. The row with
  // an embedded NUL passes its length, because a plain literal would end after "a".
  const struct {
    std::string text;
    std::string unprintable; // escape_unprintable, nothing else escaped
    std::string control;     // escape_control_bytes
  } cases[] = {
      {"C:\\DRAW\\plate.cam", "C:\\DRAW\\plate.cam", "C:\\DRAW\\plate.cam"},
      {"\x1b[2J\x1b]0;X\x07", "\\x1B[2J\\x1B]0;X\\x07", "\\x1B[2J\\x1B]0;X\\x07"},
      {"tab\there\r\n", "tab\\x09here\\x0D\\x0A", "tab\\x09here\\x0D\\x0A"},
      {"\x7f ~ \x20", "\\x7F ~  ", "\\x7F ~  "},
      {"Gr\xc3\xb6\xc3\x9f" "e.dxf", "Gr\\xC3\\xB6\\xC3\\x9Fe.dxf", "Gr\xc3\xb6\xc3\x9f" "e.dxf"},
      {std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_unprintable(c.text), c.unprintable) << c.text;
    EXPECT_EQ(escape_control_bytes(c.text), c.control) << c.text;
  }
  // Naming the backslash in `also` lets a reader tell an escape from a backslash already in the
  // text.
  EXPECT_EQ(escape_unprintable("a\\b", "\\"), "a\\x5Cb");
}

} // namespace
} // namespace translator
