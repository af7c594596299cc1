// Sorting, chaining and contour repair as a user meets them: small drawings converted by the
// built program in batch runs, the shape files read back record by record.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/fake_machine.h"

namespace {

namespace fs = std::filesystem;

// Offset of the settings record's tag byte, the first byte after the header.
constexpr size_t header_size = 1024;

// A file that cannot be opened gives an empty string, so a missing shape file later shows up as an
// empty record list.
std::string read_host_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Copies the bytes because record offsets need not be aligned for a double. It checks no bounds:
// the caller makes sure the whole record lies inside the file.
double f64_at(const std::string& bytes, size_t at) {
  double v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v); // the file is little-endian, as this host
  return v;
}

// Rounds to nine decimals so that calculation noise does not reach the compared text: -6.1e-16
// becomes zero.
double clean(double v) {
  const double r = std::round(v * 1e9) / 1e9;
  // Negative zero equals 0.0 here and is replaced, since %g would print it as "-0".
  return r == 0.0 ? 0.0 : r;
}

// The layer stays out of the text, so describe() compares only geometry and chaining; tests check
// layers separately.
struct Record {
  std::string text; // as "+L(sx,sy>ex,ey)"
  int layer = 0;
};

// The element records after the settings record; points, lines and arcs only.
std::vector<Record> shape_records(const std::string& file) {
  std::vector<Record> out;
  // The first element's tag is at 1024 + 1 + 44 = 1069, past the settings record's own tag and 44
  // bytes.
  size_t at = header_size + 1 + 44;
  while (at < file.size()) {
    const int tag = static_cast<unsigned char>(file[at++]);
    // Sizes leave out the tag byte already consumed. An unknown tag gets 0, and that or a record
    // cut short ends the reading with what was collected so far.
    const size_t size = tag == 1 ? 44 : tag == 2 ? 68 : tag == 3 ? 102 : 0;
    if (size == 0 || at + size > file.size()) break;
    const bool chained = (file[at] & 0x20) != 0;
    char text[160];
    // All three kinds hold these two values at the same offsets; for a point they are its
    // position. The start point at 44 and 52 lies beyond a point's 44 bytes, so it is read for
    // lines and arcs only.
    const double ex = clean(f64_at(file, at + 20)), ey = clean(f64_at(file, at + 28));
    if (tag == 1) {
      std::snprintf(text, sizeof text, "P(%g,%g)", ex, ey);
    } else {
      const double sx = clean(f64_at(file, at + 44)), sy = clean(f64_at(file, at + 52));
      std::snprintf(text, sizeof text, "%s(%g,%g>%g,%g)", tag == 2 ? "L" : "A", sx, sy, ex, ey);
    }
    Record r;
    r.text = std::string(chained ? "+" : "") + text;
    // Low byte first. Without the unsigned casts a byte of 0x80 or more could turn negative and
    // fill the upper bits of the result.
    r.layer = static_cast<unsigned char>(file[at + 8]) | (static_cast<unsigned char>(file[at + 9]) << 8);
    out.push_back(r);
    at += size;
  }
  return out;
}

std::string describe(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) out += (out.empty() ? "" : " ") + r.text;
  return out;
}

// Every test gets its own temporary folder as drive C:. A test calls settings() before convert(),
// because convert() writes the drawing but no settings file.
class SortRun : public ::testing::Test {
protected:
  std::string program;
  std::string examples;
  std::string drive; // drive C: of the runs

  void SetUp() override {
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(bin, nullptr) << "PROJECT_BIN_DIR is set by the test registration";
    ASSERT_NE(source, nullptr);
    program = std::string(bin) + "/shapexlat";
    examples = std::string(source) + "/examples";
    drive = plat::testing::make_temp_dir();
    // The job plan that convert() names with -Jmill.
    put("mill.jsf", read_host_file(examples + "/mill.jsf"));
  }
  void TearDown() override { fs::remove_all(drive); }

  void put(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program is started.
    std::ofstream(drive + "/" + name, std::ios::binary) << bytes;
  }
  // The 2-D settings of the example with some lines (1-based) replaced.
  void settings(const std::vector<std::pair<int, std::string>>& changes) {
    std::istringstream in(read_host_file(examples + "/plate2d.csu"));
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) {
      for (const auto& [line, value] : changes) {
        // getline removes only the "\n", so untouched lines keep their "\r" and a replacement has
        // to bring its own.
        if (line == n) l = value + "\r";
      }
      out += l + "\n";
    }
    put("dsKALDEX.csu", out);
  }
  // Converts the drawing in a batch run and returns the records of its shape file.
  std::vector<Record> convert(const std::string& drawing) {
    std::string text = "DIM2\r\n";
    std::istringstream in(drawing);
    for (std::string l; std::getline(in, l);) text += l + "\r\n";
    put("part.cam", text);
    // Without this, a conversion that wrote nothing would be judged by the shape file of the case
    // before it.
    fs::remove(drive + "/part.sh2");
    // Input from /dev/null keeps the run from waiting for a key, and its output goes to run.log in
    // the temporary folder.
    const std::string command = "cd '" + drive + "' && DOS_DRIVES='C=" + drive + "' '" + program +
                                "' -A -Spart.cam -Dpart -Jmill </dev/null >run.log 2>&1";
    const int status = std::system(command.c_str());
    // A batch run that did its job ends with 1, not 0. A failure here is recorded, and the records
    // are still read and compared.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << drawing;
    return shape_records(read_host_file(drive + "/part.sh2"));
  }
};

const char* const square_clockwise = "LINE 0,0,0,1\nLINE 0,1,1,1\nLINE 1,1,1,0\nLINE 1,0,0,0\n";

// The first two cases enclose the joining distance: a gap of 0.0009 is closed by moving the second
// start from 1.0009 to 1, one of 0.0011 is left. For the arcs, 0.002865 degrees missing at radius
// 10 is a gap of 10 * 0.002865 * pi / 180, about 0.0005.
TEST_F(SortRun, ContoursOfSmallDrawings) {
  settings({});
  const struct {
    const char* name;
    const char* drawing;
    const char* want;
  } cases[] = {
      {"lines 0.0009 apart chain and are snapped", "LAY PROFILE\nLINE 0,0,1,0\nLINE 1.0009,0,2,0",
       "L(0,0>1,0) +L(1,0>2,0)"},
      {"lines 0.0011 apart stay two contours", "LAY PROFILE\nLINE 0,0,1,0\nLINE 1.0011,0,2,0",
       "L(0,0>1,0) L(1.0011,0>2,0)"},
      {"a clockwise square comes out counter-clockwise, the last line first",
       "LAY PROFILE\nLINE 0,0,0,1\nLINE 0,1,1,1\nLINE 1,1,1,0\nLINE 1,0,0,0",
       "L(0,0>1,0) +L(1,0>1,1) +L(1,1>0,1) +L(0,1>0,0)"},
      {"a line meeting nothing stays after the contour",
       "LAY PROFILE\nLINE 5,5,6,5\nLINE 0,0,1,0\nLINE 1,0,1,1\nLINE 1,1,0,1\nLINE 0,1,0,0",
       "L(0,0>1,0) +L(1,0>1,1) +L(1,1>0,1) +L(0,1>0,0) L(5,5>6,5)"},
      {"elements of different names never join",
       "LAY PROFILE\nGRP A\nLINE 0,0,1,0\nGRP B\nLINE 1,0,2,0\nGRP A\nLINE 2,0,3,0",
       "L(0,0>1,0) L(1,0>2,0) L(2,0>3,0)"},
      {"an open contour meeting only its start is reversed and continued",
       "LAY PROFILE\nLINE 0,0,1,0\nLINE 1,0,2,0\nLINE -1,0,0,0", "L(2,0>1,0) +L(1,0>0,0) +L(0,0>-1,0)"},
      {"an arc whose ends are 0.0005 apart becomes a full circle",
       "LAY PROFILE\nARC 0,0,10,0,359.997135", "A(10,0>10,0)"},
      {"an arc whose ends are 0.002 apart stays an arc", "LAY PROFILE\nARC 0,0,10,0,359.98854",
       "A(10,0>10,-0.0020027)"},
      {"two arcs of one circle join without an inserted element",
       "LAY PROFILE\nARC 0,0,10,0,90\nARC 0,0,10,90.003,180\nLINE 50,50,60,50",
       "A(10,0>-0.000523311,10) +A(-0.000523311,10>-10,0) L(50,50>60,50)"},
      {"two arcs whose circles do not meet get a line",
       "LAY PROFILE\nARC 0,0,1,0,90\nARC 0,1.5,0.4999,270,360\nLINE 50,50,60,50",
       "A(1,0>0,1) +L(0,1>0,1.0001) +A(0,1.0001>0.4999,1.5) L(50,50>60,50)"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(convert(c.drawing)), c.want) << c.name;
}

TEST_F(SortRun, LayerGroupsAndTheSortOfTwoElements) {
  settings({});
  // Two elements: no pass of the layer sort, the drawn order stays.
  std::vector<Record> two = convert("LAY POCKET\nLINE 0,0,1,0\nLAY PROFILE\nLINE 1,0,2,0");
  // Stops the test before two[0] and two[1] are read from a shorter list.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(describe(two), "L(0,0>1,0) L(1,0>2,0)");
  const int pocket = two[0].layer;
  const int profile = two[1].layer;
  ASSERT_LT(profile, pocket) << "the job plan lists PROFILE before POCKET";
  // Three: grouped by layer; lines of different layers never join.
  std::vector<Record> three = convert("LAY POCKET\nLINE 0,0,1,0\nLAY PROFILE\nLINE 1,0,2,0\nLAY POCKET\nLINE 1,0,2,0");
  ASSERT_EQ(three.size(), 3u);
  // The PROFILE line moves to the front by its lower layer number. The two POCKET lines then chain
  // at (1,0), a point the PROFILE line also touches without being joined.
  EXPECT_EQ(describe(three), "L(1,0>2,0) L(0,0>1,0) +L(1,0>2,0)");
  EXPECT_EQ(three[0].layer, profile);
  EXPECT_EQ(three[1].layer, pocket);
  EXPECT_EQ(three[2].layer, pocket);
}

TEST_F(SortRun, NoSortKeepsTheDrawnOrder) {
  settings({{2, "1"}});
  EXPECT_EQ(describe(convert(std::string("LAY PROFILE\n") + square_clockwise)),
            "L(0,0>0,1) L(0,1>1,1) L(1,1>1,0) L(1,0>0,0)");
}

TEST_F(SortRun, AZigZagMeshIsBridgedByReversingEverySecondLine) {
  settings({{16, "1.5"}});
  EXPECT_EQ(describe(convert("LAY PROFILE\nLINE 0,0,10,0\nLINE 0,1,10,1\nLINE 0,2,10,2")),
            "L(0,0>10,0) +L(10,0>10,1) +L(10,1>0,1) +L(0,1>0,2) +L(0,2>10,2)");
}

} // namespace
