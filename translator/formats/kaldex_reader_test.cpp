// The neutral-format reader: pieces, separators, keywords, numbers, the end of the file and
// memory; the records themselves are in kaldex_records_test.cpp.
#include "translator/formats/kaldex_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "translator/geometry/heap_budget.h"
#include "translator/formats/kaldex_fixture_test.h"
#include "translator/formats/kaldex_lexer.h"

namespace translator {
namespace {

using testing::KaldexTest;
using testing::single;

class KaldexReader : public KaldexTest {};

std::vector<Point3> end_points() {
  std::vector<Point3> out;
  for (int i = 0; i < element_count; ++i) out.push_back(end_point(*element_table[static_cast<size_t>(i)]));
  return out;
}

TEST_F(KaldexReader, LexicalRules) {
  // The text before the number is 15 characters and the padding 142, so 3 and 4 are characters 158
  // and 159 of the line and 5 opens the next piece: the point reads 34 and 5.
  const std::string pad(157 - std::string("DIM2 POINT 1 2 ").size(), ' ');
  struct Case {
    const char* name;
    std::string text;
    std::vector<Point3> points;
  };
  // A point takes three numbers until DIM2 makes it two. A token that a record cannot use falls to
  // the reading loop: in "POINT 1 2 x" the x skips its own line, the 4 of "4 5 6" skips the next,
  // and reading resumes at the following POINT. A lone + counts as 0, and 2e as 2 because an
  // exponent needs a digit.
  const Case cases[] = {
      {"plain record", "POINT 1,2,3\n", {{1, 2, 3}}},
      {"lower case is a comment", "point 1, 2, 3\n", {}},
      {"keyword glued to its number", "POINT1, 2, 3\n", {}},
      {"comma right after the keyword", "POINT,1,,2,3\n", {{1, 2, 3}}},
      {"control bytes, NUL and bytes from 128 separate",
       std::string("POINT\t1\x01") + '\0' + "2\xff\x80" + "3\n", {{1, 2, 3}}},
      {"number forms", "POINT 1.5E2 -.5 12abc POINT + 2e 5.\n", {{150, -0.5, 12}, {0, 2, 5}}},
      {"a number ends the record at a non-number", "POINT 1 2 3 4 x 5 6\n", {{1, 2, 3}}},
      {"records continue across lines", "POINT 1 2\r\n3\r\n", {{1, 2, 3}}},
      {"several records on one line", "POINT 1 2 3 POINT 4 5 6\n", {{1, 2, 3}, {4, 5, 6}}},
      {"an incomplete point is dropped", "POINT 1 2 3 4 POINT 5 5 5\n", {{1, 2, 3}, {5, 5, 5}}},
      {"a surplus number skips the rest of its line", "ZDEPTH 0 5 POINT 5 5 5\nPOINT 7 8 9\n", {{7, 8, 9}}},
      {"a comment skips its line", "title POINT 1 2 3\nPOINT 4 5 6\n", {{4, 5, 6}}},
      {"numeric lines after a dropped record are skipped", "POINT 1 2 x\n4 5 6\nPOINT 7 8 9\n", {{7, 8, 9}}},
      {"2-D points", "DIM2 POINT 1 2 3 4\n", {{1, 2, 0}, {3, 4, 0}}},
      {"incomplete point", "POINT 1 2\n", {}},
      {"a long line is read as pieces", std::string(159, 'x') + "POINT 1 2 3\n", {{1, 2, 3}}},
      {"a number straddling character 159 is two numbers", "DIM2 POINT 1 2 " + pad + "345\n",
       {{1, 2, 0}, {34, 5, 0}}},
      {"Ctrl-Z ends the file", "POINT 1 2 3\n\x1aPOINT 4 5 6\n", {{1, 2, 3}}},
      {"end of file inside a record", "POINT 1 2 3 4 5", {{1, 2, 3}}},
      {"no line end at the end", "POINT 1 2 3", {{1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    const std::vector<Point3> got = end_points();
    ASSERT_EQ(got.size(), c.points.size());
    for (size_t i = 0; i < got.size(); ++i) testing::expect_point(got[i], c.points[i]);
  }
}

TEST_F(KaldexReader, NumberTokens) {
  struct Case { const char* token; double value; };
  // The longest leading constant decides: 1e ends after the 1, -0x10 after the 0, and -inf holds
  // no digit, so it gives 0 and no infinity. 1e400 and 1e-400 leave the double range and take the
  // strtod branch. The comparison treats 0.0 and -0.0 as equal.
  for (Case c : {Case{"1.5E2", 150}, Case{"-.5", -0.5}, Case{"12abc", 12}, Case{"+", 0}, Case{"+7", 7},
                 Case{"1e+2x", 100}, Case{"1e", 1}, Case{"-0x10", -0.0}, Case{".e3", 0}, Case{"5.e-1", 0.5},
                 Case{"-inf", 0}, Case{"1e400", HUGE_VAL}, Case{"1e-400", 0}}) {
    EXPECT_EQ(kaldex_number_value(c.token), c.value) << c.token;
  }
  // Plain decimals of any length take a quicker way; the value is the standard conversion's.
  std::mt19937_64 random(7);
  // Up to 19 whole digits and 25 places cross the limits of the quick way (19 digits, a mantissa
  // of 10^15, 22 places), so both ways are compared. The fixed seed gives the same tokens in each
  // run.
  for (int i = 0; i < 20000; ++i) {
    std::string token = random() % 3 == 0 ? "-" : random() % 5 == 0 ? "+" : "";
    const int whole = static_cast<int>(random() % 20), places = static_cast<int>(random() % 26);
    for (int k = 0; k < whole; ++k) token += static_cast<char>('0' + random() % 10);
    if (places > 0 || whole == 0) token += ".";
    for (int k = 0; k < places || (whole == 0 && k == 0); ++k) token += static_cast<char>('0' + random() % 10);
    EXPECT_EQ(kaldex_number_value(token), std::strtod(token.c_str(), nullptr)) << token;
  }
  EXPECT_TRUE(kaldex_is_number(".5"));
  EXPECT_FALSE(kaldex_is_number("e5"));
  // Single precision: the largest finite single and what lies beyond it.
  EXPECT_EQ(to_single(3.4028234663852886e38), 3.4028234663852886e38f);
  // This lies above the largest single, but by less than half a step.
  EXPECT_EQ(to_single(3.40282356e38), 3.4028234663852886e38f); // rounds down to the largest
  EXPECT_TRUE(std::isinf(to_single(1e39)));
  EXPECT_TRUE(std::isinf(to_single(-3.402823669209385e38))); // half a step beyond: infinite
}

TEST_F(KaldexReader, NumbersReadInTheirLinesHaveTheValueOfTheTokenAlone) {
  // Numbers are read straight from their line, eight bytes at a time, wherever they stand in it
  // (a line's first and last bytes included); each must give what its token gives alone.
  std::mt19937_64 random(11);
  const char* const separators[] = {" ", ",", "\t", "  ", ", ", " ,"};
  // Forms that the direct reading does not finish, such as 1.5E2, 12abc or a lone sign, fall back
  // to the whole token; -0.0 and 007 cover signed zero and leading zeros.
  const char* const others[] = {"1.5E2", "-.5", "12abc", "+", "-", ".", "5.", "1e+2x", "0", "-0.0", "007"};
  std::vector<std::string> tokens;
  std::string text;
  size_t line = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string token;
    if (random() % 8 == 0) {
      token = others[random() % std::size(others)];
    } else {
      token = random() % 3 == 0 ? "-" : "";
      const int whole = static_cast<int>(random() % 12), places = static_cast<int>(random() % 12);
      for (int k = 0; k < whole; ++k) token += static_cast<char>('0' + random() % 10);
      token += ".";
      const int fraction = whole == 0 ? std::max(places, 1) : places; // at least one digit
      for (int k = 0; k < fraction; ++k) token += static_cast<char>('0' + random() % 10);
    }
    // Lines stay within 150 characters plus the line end, below the 159 of a piece, so no token is
    // cut in two; the 2 leaves room for the longest separator.
    if (line + token.size() + 2 > 150 || random() % 9 == 0) {
      text += random() % 2 == 0 ? "\n" : "\r\n";
      line = 0;
    } else if (line > 0) {
      const std::string separator = separators[random() % std::size(separators)];
      text += separator;
      line += separator.size();
    }
    text += token;
    line += token.size();
    tokens.push_back(token);
  }
  fm.put_file("NUMBERS.CAM", text);
  plat::TextFile file;
  ASSERT_EQ(plat::text_open_read("NUMBERS.CAM", file), plat::dos_ok);
  KaldexLexer lexer;
  lexer.file = &file;
  for (const std::string& token : tokens) {
    double value = 0.0;
    // A failed read leaves its token unconsumed, so going on would make every later number fail
    // too.
    ASSERT_TRUE(kaldex_next_number(lexer, value)) << token;
    // Compared as bits, because 0.0 == -0.0 would hide a lost minus sign.
    EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(kaldex_number_value(token))) << token;
  }
  double value = 0.0;
  EXPECT_FALSE(kaldex_next_number(lexer, value));
  plat::text_close(file);
}

// A coordinate of 0.1 is expected as the nearest float, about 0.10000000149, while ZDEPTH keeps
// the double 0.1. DIM2 makes the point take its z from ZDEPTH, which has to come before the POINT.
TEST_F(KaldexReader, CoordinatesCarrySinglePrecisionAndZValuesDouble) {
  ASSERT_EQ(read("ZDEPTH 0.1 DIM2 POINT 0.1 0.2\n"), DrawingRead::complete);
  ASSERT_EQ(element_count, 1);
  EXPECT_EQ(end_point(*element_table[0]).x, single(0.1));
  EXPECT_EQ(end_point(*element_table[0]).y, single(0.2));
  EXPECT_EQ(end_point(*element_table[0]).z, 0.1);
}

TEST_F(KaldexReader, CommentsOnlyAndEmptyFilesGiveNoElements) {
  // In the last text BSPLINE and BEZIER are consumed as keywords, then 1, 4 and x each discard
  // their line.
  for (const char* text : {"", "\n\n", "title line\n1 2 3\npoint 1 2 3\n", "BSPLINE 1 2 3\n4 5 6\nBEZIER x\n"}) {
    fresh();
    EXPECT_EQ(read(text), DrawingRead::complete) << text;
    EXPECT_EQ(element_count, 0) << text;
    EXPECT_EQ(pattern_count, 0) << text;
  }
}

TEST_F(KaldexReader, OpenAndCloseReportFailures) {
  EXPECT_FALSE(kaldex_open_drawing("MISSING.CAM"));
  EXPECT_FALSE(kaldex_close_drawing());
}

// A drawing with every record; cut at every length it is read without a fault.
TEST_F(KaldexReader, AFileCutAnywhereIsReadInAnOrderlyWay) {
  const std::string drawing =
      "KALDEX drawing\nSCALE 1.5 DIM3 LAY WALL GRP G1 ZDEPTH -2 ZTOP 1 ZTHICK 3\n"
      "POINT 1 2 3\nLINE 0 0 0 10 0 0\n10 10 0 0 10 0\nARC 5 5 0 2 0 90 0 0 1 1 0 0 0 1 0\n"
      "ELLIPSE 0 0 0 4 2 30 0 180\nHELIX 0 0 0 3 0 720 2 0.5\nSPLINE CN 1 0 0 0 0 0 5 5 0 9 9 1\n"
      "VIEW FRONT 0 0 1 1 0 0 0 1 0 VIEW FRONT\nPATDEF P1 POINT 0 0 0 ENDDEF\nPATTERN P1 1 2 3 45 2 3 4\n"
      "BSPLINE 1 2\nBEZIER 3\nDIM 2 DIM2\n";
  // The last length is the whole text, so the checks after the loop see the complete drawing. A
  // cut may fall inside a keyword, leaving a comment such as POIN, or inside a number, turning 10
  // into 1; neither fails the read.
  for (size_t length = 0; length <= drawing.size(); ++length) {
    fresh(true);
    ASSERT_EQ(read(drawing.substr(0, length)), DrawingRead::complete) << length;
    for (int i = 0; i < element_count; ++i) {
      EXPECT_TRUE(testing::finite_point(end_point(*element_table[static_cast<size_t>(i)]))) << length;
    }
  }
  // The whole drawing: every record made its element.
  EXPECT_EQ(kinds(), (std::vector<int>{kind_point, kind_polyline, kind_arc, kind_ellipse, kind_helix,
                                       kind_spline, kind_pattern}));
  EXPECT_EQ(pattern_count, 1);
}

TEST_F(KaldexReader, ARefusedElementFailsTheReadAfterTheStoreMessage) {
  // One byte under the reserve, so the very first element is refused; the message shows that
  // count, 1999.
  leave_free(store_memory_reserve - 1);
  fm.put_file("DRAWING.CAM", "POINT 1 2 3\nPOINT 4 5 6\n");
  ASSERT_TRUE(kaldex_open_drawing("DRAWING.CAM"));
  // The message is thrown as an exception here, so the read never returns and the file must be
  // closed by hand.
  EXPECT_THROW(kaldex_read_drawing(), MessageStop);
  EXPECT_EQ(message_at_key(), "ERROR:  1999 bytes left, not enough memory");
  kaldex_close_drawing();
  // Now the message returns, and the handler's negative result ends the read as out_of_memory
  // instead.
  reporter.stop_at_message = false;
  EXPECT_EQ(read("POINT 1 2 3\nPOINT 4 5 6\n"), DrawingRead::out_of_memory);
  EXPECT_EQ(element_count, 0);
}

TEST_F(KaldexReader, AFailedNodeAllocationFailsTheReadWithoutAMessage) {
  fresh(true);
  std::string spline = "SPLINE NN";
  for (int i = 0; i < 80; ++i) spline += " " + std::to_string(i) + " 0 0";
  name_lookup_add("*"); // the name table exists before the budget runs short
  // Ten bytes above the reserve the element itself is accepted without a message, but its 80 nodes
  // do not fit.
  leave_free(store_memory_reserve + 10);
  EXPECT_EQ(read(spline + "\n"), DrawingRead::out_of_memory);
  EXPECT_TRUE(reporter.messages.empty()); // no message
  // Returned before the store is made afresh, so that the polyline part does not start short of
  // memory; zeroing held_back keeps it from being given twice.
  store_heap_give(held_back);
  held_back = 0;
  fresh(true);
  // A polyline runs out in the same way.
  std::string line = "LINE";
  for (int i = 0; i < 100; ++i) line += " " + std::to_string(i) + " 0 0";
  name_lookup_add("*");
  leave_free(store_memory_reserve + 10);
  EXPECT_EQ(read(line + "\n"), DrawingRead::out_of_memory);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(KaldexReader, TheProgressLineAdvancesWhileReading) {
  // Three records make three passes and the end of the file a fourth, hence the last 2. The line
  // end adds no mark, since the lexer crosses it while finding the next token.
  ASSERT_EQ(read("POINT 1 2 3 POINT 4 5 6\nPOINT 7 8 9\n"), DrawingRead::complete);
  // One mark (2) per pass of the loop, one (3) per element made.
  EXPECT_EQ(reporter.progress_codes, (std::vector<int>{2, 3, 2, 3, 2, 3, 2}));
}

} // namespace
} // namespace translator
