// Whole neutral files: header, dimension, plane and pattern definitions, the announcements of
// layers, views and Z levels, the precision, and the failures of the file.
#include "translator/formats/kaldex_writer.h"

#include <string>

#include "translator/formats/writer_fixture_test.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"

namespace translator {
namespace {

using testing::profile_layer;
using testing::WriterTest;

// Names the same file that written() fetches as PART.CAM, so the two must change together.
const std::string path = "C:\\PART.CAM";

// Expected texts are written with bare \n and get a \r before each one here, because the drawing's
// lines end in \r\n. Text that already holds \r\n would come out with a doubled \r.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Builds a drawing element by element in read_table, writes it with write_cad_file and hands back
// the bytes, so that a test can compare whole files. Order matters in the tests: each element is
// announced relative to those read before it.
class CadFile : public WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    // Index 0 is the shape file's settings record: never written.
    Element& settings_record = element(kind_point);
    // Coordinates no test uses elsewhere: if the writer's loop started at 0, a stray record with
    // 99s would break the whole-file comparisons.
    set_end_point(settings_record, {99, 99, 99});
    read_table_append(&settings_record);
  }
  // The element is appended before its fields are set. The table keeps its address, so what a test
  // sets through the returned reference still reaches the file.
  Element& read(int kind) {
    Element& e = element(kind);
    read_table_append(&e);
    return e;
  }
  // In a 2-D file the Z of p is not part of the LINE record but supplies the ZDEPTH value, while
  // top supplies ZTOP. In 3-D both Z coordinates are in the record and no ZDEPTH is written.
  Element& read_line(const Point3& s, const Point3& p, float top = 0.0f) {
    Element& e = read(kind_line);
    set_start_point(e, s);
    set_end_point(e, p);
    set_top_or_depth(e, top);
    return e;
  }
  // EXPECT_TRUE rather than ASSERT_TRUE, since the ASSERT macros need a function that returns
  // void.
  std::string written() {
    EXPECT_TRUE(write_cad_file(path));
    return fm.get_file("PART.CAM");
  }
  // The member point is not put in read_table, so it can reach the file only through the PATDEF
  // block. pattern_count must be set as well, as the writer's loop stops there.
  void define_bolt_pattern() {
    PatternDefinition& bolt = pattern_table[0];
    set_pattern_name(bolt, "BOLT");
    ASSERT_TRUE(pattern_allocate_elements(bolt, 1));
    Element& member = element(kind_point);
    set_end_point(member, {0.5, 0, 0});
    bolt.pattern_elements[0] = &member;
    pattern_count = 1;
  }
  // Refers to slot 0 of pattern_table, where define_bolt_pattern puts BOLT; call that first,
  // because the PATTERN record takes its name from there.
  Element& read_bolt(const Point3& at) {
    Element& e = read(kind_pattern);
    set_insert_point(e, at);
    set_scale_factors(e, {1, 1, 1});
    set_pattern_index(e, 0);
    return e;
  }
};

TEST_F(CadFile, TwoDimensionalFileHasNoViewsAndNoPatternDefinitions) {
  define_bolt_pattern();
  read_line({0, 0, 0}, {1, 2, 0});
  read_line({1, 2, 0}, {3, 2, 0}); // same layer and levels: no new announcement
  Element& on_plane = read_line({3, 2, 0}, {3, 0, 0});
  // A plane other than 0 would bring a VIEW line in 3-D; here the line must come out like the
  // others.
  set_plane_index(on_plane, 1);
  read_bolt({4, 4, 0});
  EXPECT_EQ(written(), crlf("SCALE 1.0\n"
                            "DIM 2\n"
                            "LAY  PROFILE\n"
                            "ZTOP 0.000000\n"
                            "ZDEPTH 0.000000\n"
                            "LINE  0.000000, 0.000000, 1.000000, 2.000000\n"
                            "LINE  1.000000, 2.000000, 3.000000, 2.000000\n"
                            "LINE  3.000000, 2.000000, 3.000000, 0.000000\n"
                            "PATTERN BOLT, 4.000000, 4.000000, 0.000000,\n"
                            "        0.000000, 1.000000, 1.000000, 1.000000\n"));
}

TEST_F(CadFile, ThreeDimensionalFileDefinesPlanesAndPatternsFirst) {
  settings.use_3d_shape = 1;
  PlaneTransform side;
  side.rows = {Point3{0, 1, 0}, Point3{0, 0, 1}, Point3{1, 0, 0}};
  side.origin = {10, 0, -2.5};
  // The three standard planes hold 0 to 2, so the first new one gets 3. The elements below rely on
  // that index.
  ASSERT_EQ(find_or_add_plane("SIDE", side, false), 3);
  PlaneTransform near_base;
  near_base.origin = {4e-5, -4e-5, 0}; // within the tolerance: no origin line
  ASSERT_EQ(find_or_add_plane("NEAR", near_base, false), 4);
  // Definitions share the writer state with the drawing: LAY PROFILE and ZTOP 0 are announced
  // inside PATDEF, so the first LINE after ENDDEF needs neither.
  define_bolt_pattern();
  read_line({0, 0, 0}, {1, 0, 0});
  Element& arc = read(kind_arc);
  set_plane_index(arc, 3);
  set_center_point(arc, {0, 0, 1});
  set_radius(arc, 1);
  // Start and end lie at 0 and 90 degrees around the centre, which are the last two numbers of the
  // ARC record.
  set_start_point(arc, {1, 0, 1});
  set_end_point(arc, {0, 1, 1});
  set_top_or_depth(arc, 1.0f);
  set_plane_index(read_line({0, 0, 1}, {1, 1, 1}, 1.0f), 3);
  set_plane_index(read_line({1, 1, 1}, {2, 2, 1}, 1.0f), 77); // no such plane: the base plane's name
  // Views are compared by plane index, not by name: going from 77 to 0 writes VIEW XY_PLANE a
  // second time although the name is unchanged.
  read_line({2, 2, 0}, {0, 0, 0});
  read_bolt({5, 5, 5});

  EXPECT_EQ(written(), crlf("SCALE 1.0\n"
                            "DIM 3\n"
                            "VIEW  YZ_PLANE  0.000000, 1.000000, 0.000000,\n"
                            "                0.000000, 0.000000, 1.000000,\n"
                            "                1.000000, 0.000000, 0.000000\n"
                            "VIEW  XZ_PLANE  1.000000, 0.000000, 0.000000,\n"
                            "                0.000000, 0.000000, 1.000000,\n"
                            "                0.000000, -1.000000, 0.000000\n"
                            "VIEW      SIDE  0.000000, 1.000000, 0.000000,\n"
                            "                0.000000, 0.000000, 1.000000,\n"
                            "                1.000000, 0.000000, 0.000000,\n"
                            "                10.000000, 0.000000, -2.500000\n"
                            "VIEW      NEAR  1.000000, 0.000000, 0.000000,\n"
                            "                0.000000, 1.000000, 0.000000,\n"
                            "                0.000000, 0.000000, 1.000000\n"
                            "VIEW  XY_PLANE  1.000000, 0.000000, 0.000000,\n"
                            "                0.000000, 1.000000, 0.000000,\n"
                            "                0.000000, 0.000000, 1.000000\n"
                            "PATDEF  BOLT\n"
                            "LAY  PROFILE\n"
                            "ZTOP 0.000000\n"
                            "POINT  0.500000, 0.000000, 0.000000\n"
                            "ENDDEF\n"
                            "LINE  0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000\n"
                            "VIEW  SIDE\n"
                            "ZTOP 1.000000\n"
                            "ARC  0.000000, 0.000000, 1.000000, 1.000000, 0.000000, 90.000000\n"
                            "LINE  0.000000, 0.000000, 1.000000, 1.000000, 1.000000, 1.000000\n"
                            "VIEW  XY_PLANE\n"
                            "LINE  1.000000, 1.000000, 1.000000, 2.000000, 2.000000, 1.000000\n"
                            "VIEW  XY_PLANE\n"
                            "ZTOP 0.000000\n"
                            "LINE  2.000000, 2.000000, 0.000000, 0.000000, 0.000000, 0.000000\n"
                            "PATTERN BOLT, 5.000000, 5.000000, 5.000000,\n"
                            "        0.000000, 1.000000, 1.000000, 1.000000\n"));
}

TEST_F(CadFile, FourteenDecimals) {
  // Must be set before written(), as write_cad_file hands it to the output when it starts. It
  // governs the Z lines as well as the coordinates, but SCALE 1.0 is fixed text.
  settings.kaldex_decimals = 14;
  read_line({0, 0, 0}, {1, 2, 0});
  EXPECT_EQ(written(), crlf("SCALE 1.0\nDIM 2\nLAY  PROFILE\nZTOP 0.00000000000000\nZDEPTH 0.00000000000000\n"
                            "LINE  0.00000000000000, 0.00000000000000, 1.00000000000000, 2.00000000000000\n"));
}

// The kept value moves only when a line is written. Tops of 0, 4e-5 and 8e-5 are each 4e-5 apart,
// yet the third is 8e-5 from the written 0 and is announced; comparing neighbours would let a slow
// drift go unnoticed.
TEST_F(CadFile, ZLinesOnlyWhenTheValueMovesMoreThanTheTolerance) {
  read_line({0, 0, 0}, {1, 0, 0}, 1.0e6f);    // not set: ZTOP 0 on first use
  read_line({1, 0, 0}, {2, 0, 0}, 4e-5f);     // 4e-5 from the last ZTOP: none
  read_line({2, 0, 0}, {3, 0, 4e-5}, 8e-5f);  // 8e-5 from the last written 0: ZTOP again
  read_line({3, 0, 0}, {4, 0, 6e-5}, 8e-5f);  // depth 6e-5 from the last written 0: ZDEPTH
  read_line({4, 0, 0}, {5, 0, 1.0e6}, 1.0e6f); // both not set: 0 again
  EXPECT_EQ(written(), crlf("SCALE 1.0\nDIM 2\nLAY  PROFILE\n"
                            "ZTOP 0.000000\nZDEPTH 0.000000\nLINE  0.000000, 0.000000, 1.000000, 0.000000\n"
                            "LINE  1.000000, 0.000000, 2.000000, 0.000000\n"
                            "ZTOP 0.000080\nLINE  2.000000, 0.000000, 3.000000, 0.000000\n"
                            "ZDEPTH 0.000060\nLINE  3.000000, 0.000000, 4.000000, 0.000000\n"
                            "ZTOP 0.000000\nZDEPTH 0.000000\nLINE  4.000000, 0.000000, 5.000000, 0.000000\n"));
}

TEST_F(CadFile, LongLayerNamesAreComparedAndWrittenWhole) {
  // The two names differ only in their last character, so a comparison of shortened names would
  // miss the change of layer.
  const std::string a = "pocket_roughing_layer_with_a_long_name_A"; // 40 characters
  const std::string b = "pocket_roughing_layer_with_a_long_name_B";
  export_layer_table.push_back({7, a});
  export_layer_table.push_back({8, b});
  export_layer_table.push_back({9, a});
  // Layers 7 and 9 share a name, so the step from 9 to 7 writes no LAY line: names are compared,
  // not numbers. Five elements thus give four LAY lines.
  const int layers[] = {7, 8, 9, 7, profile_layer};
  for (int layer : layers) set_layer_word(read_line({0, 0, 0}, {1, 0, 0}), static_cast<uint16_t>(layer));
  Element& unnamed = read_line({5, 5, 0}, {6, 6, 0}); // no CAD layer: skipped silently
  set_layer_word(unnamed, 40);
  const std::string line = "LINE  0.000000, 0.000000, 1.000000, 0.000000\n";
  EXPECT_EQ(written(), crlf("SCALE 1.0\nDIM 2\n"
                            "LAY  POCKET_ROUGHING_LAYER_WITH_A_LONG_NAME_A\nZTOP 0.000000\nZDEPTH 0.000000\n" + line +
                            "LAY  POCKET_ROUGHING_LAYER_WITH_A_LONG_NAME_B\n" + line +
                            "LAY  POCKET_ROUGHING_LAYER_WITH_A_LONG_NAME_A\n" + line + line +
                            "LAY  PROFILE\n" + line));
}

// Layer and Z lines come only with an element, so none appear here, and the write still counts as
// a success.
TEST_F(CadFile, EmptyDrawingHasTheHeaderLinesOnly) {
  EXPECT_EQ(written(), crlf("SCALE 1.0\nDIM 2\n"));
}

TEST_F(CadFile, UnopenableFileIsReported) {
  // With this set, report_error throws, so the message can be checked but no return value is seen.
  // The second call, with it off, checks the false result.
  reporter.stop_at_message = true;
  EXPECT_THROW(write_cad_file("C:\\NOWHERE\\PART.CAM"), MessageStop);
  EXPECT_EQ(message_at_key(), "Unable to open output CAD file");
  EXPECT_EQ(reporter.bells(), 1);
  reporter.stop_at_message = false;
  EXPECT_FALSE(write_cad_file("C:\\NOWHERE\\PART.CAM"));
}

TEST_F(CadFile, FailedWriteLeavesNoFile) {
  read_line({0, 0, 0}, {1, 2, 0});
  fm.m.fail_next_write = true;
  reporter.stop_at_message = true;
  // The throw comes from report_error, after text_commit has returned, so the file must already be
  // absent by then.
  EXPECT_THROW(write_cad_file(path), MessageStop);
  EXPECT_EQ(message_at_key(), "Unable to write output CAD file");
  EXPECT_FALSE(fm.has_file("PART.CAM"));
  // Armed again for the second call, which takes the path that returns false.
  fm.m.fail_next_write = true;
  reporter.stop_at_message = false;
  EXPECT_FALSE(write_cad_file(path));
  EXPECT_FALSE(fm.has_file("PART.CAM"));
}

TEST_F(CadFile, LargeDrawingIsWrittenWhole) {
  settings.use_3d_shape = 1;
  // All lines lie on plane 0 with the same layer and top, so only the first brings LAY and ZTOP,
  // and no VIEW line follows the definitions.
  for (int i = 0; i < 9000; ++i) read_line({double(i), 0, 0}, {double(i), 1, 0});
  const std::string text = written();
  const std::string last = "LINE  8999.000000, 0.000000, 0.000000, 8999.000000, 1.000000, 0.000000\r\n";
  // Guards the subtraction below, which would wrap around for a text shorter than the last line.
  ASSERT_GT(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  // 2 + 9 + 2 + 9000 = 9013 line ends; each plane takes three rows because its origin is at 0. The
  // count would reveal a piece lost or repeated in the middle, which the check of the last line
  // cannot.
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 2 + 3 * 3 + 2 + 9000u); // header, three planes, LAY and ZTOP, the lines
}

} // namespace
} // namespace translator
