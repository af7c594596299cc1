/*
 * Tests the shape file reader by writing files from a filled store, or patching and extending such
 * files byte by byte, and reading them into a fresh store. The fixture offers two ways to read:
 * one lets messages pass and returns the result, the other stops at the first message and returns
 * its text. In the files written here the settings record comes first, so it lands at index 0 of
 * read_table and the drawing's elements start at index 1. The cases cover round trips, cut files,
 * full tables, false counts, old versions and lack of memory.
 */
#include "translator/formats/shape_file_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "translator/geometry/heap_budget.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_fixture_test.h"
#include "translator/geometry/view_table.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

using testing::entry_drill;
using testing::entry_mill;
using testing::entry_profile;
using testing::FileRecord;
using testing::ShapeTest;
using testing::walk_records;

const std::string read_error = "Error occurred while reading file";

// Low byte first, as in the file: le16(2) is the bytes 02 00.
std::string le16(unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string bytes_of(const Element& e, int size) { return std::string(reinterpret_cast<const char*>(e.bytes.data()), static_cast<size_t>(size)); }
std::string nodes_of(const Element& e) { return std::string(e.nodes.begin(), e.nodes.end()); }

class ShapeReader : public ShapeTest {
protected:
  std::string jobplan_folder = "C:\\"; // where the header's job plan is looked for
  bool may_ask = false;

  /// Makes the store ready for a To CAD read, as the driver does.
  void fresh_store() {
    store_reset();
    init_plane_table();
  }
  /// Reads `file` from C:\PART.SH2 with a key ready for a message; the result.
  bool read(const std::string& file) {
    fm.put_file("PART.SH2", file);
    // Resetting the store between writing and reading means that what the tests find afterwards
    // came from the file, not from the elements it was written from.
    fresh_store();
    reporter.stop_at_message = false;
    return read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask);
  }
  /// The message a read of `file` waits with ("" when it returns without one).
  std::string message_of(const std::string& file) {
    fm.put_file("PART.SH2", file);
    fresh_store();
    // With this set, a message throws MessageStop, which carries the text out of the reader;
    // tables keep what was read up to then.
    reporter.stop_at_message = true;
    try {
      read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask);
    } catch (const MessageStop& stop) {
      return stop.text;
    }
    return "";
  }
  /// The last message shown.
  std::string message() const { return reporter.last_message(); }
  /// The file of an empty store with `records` put before its end tag.
  std::string file_with(const std::string& records) {
    std::string f = written(false);
    // Removes the end tag so that the added records continue the stream; a new end tag follows
    // them.
    f.pop_back();
    return f + records + "\xff";
  }
  /// A tagged point record at (x, y, z) with depth and clearance.
  static std::string point_record(double x, double y, double z, float depth = 0.0f, float clear = 0.0f) {
    Element p;
    set_elem_kind(p, kind_point);
    set_end_point(p, {x, y, z});
    set_top_or_depth(p, depth);
    set_elem_clear(p, clear);
    // Tag 1 and 44 record bytes, so 45 bytes in the file.
    return "\x01" + bytes_of(p, 44);
  }
  /// An empty store's file holding a 3-D mix of every written kind, a plane and a pattern.
  std::string mixed_3d_file() {
    PlaneTransform tilted;
    // A turn about the x axis: 0.6 and 0.8 give rows of length 1 that stand at right angles to
    // each other.
    tilted.rows = {Point3{1, 0, 0}, Point3{0, 0.6, 0.8}, Point3{0, -0.8, 0.6}};
    const int plane = find_or_add_plane("VIEW1", tilted, false);
    Element& p = add_on(kind_point, entry_drill);
    set_end_point(p, {3, 4, -1});
    set_top_or_depth(p, 2.0f);
    Element& l = line_on(entry_profile, {0, 0, -1}, {10, 0, -1});
    set_plane_index(l, static_cast<int16_t>(plane));
    Element& a = add_on(kind_arc, entry_mill);
    set_start_point(a, {10, 0, -1});
    set_end_point(a, {0, 10, -1});
    set_center_point(a, {0, 0, -1});
    set_radius(a, 10);
    Element& el = add_on(kind_ellipse, entry_mill);
    set_start_point(el, {4, 0, 0});
    set_center_point(el, {0, 0, 0});
    set_axis_length_a(el, 8);
    set_axis_length_b(el, 4);
    Element& inst = add_on(kind_pattern, entry_profile);
    set_insert_point(inst, {50, 50, 0});
    set_repeat_count(inst, 3);
    add_on(kind_helix, entry_mill);
    polyline_on(entry_profile, 4);
    spline_on(entry_profile, 6, true);
    // The two circles differ in radius and tool entry so that one is written as a hole and the
    // other as an arc.
    add_circle({20, 20, -5}, 2.5, entry_drill);
    add_circle({40, 20, -5}, 7.0, entry_mill);
    // The pattern is put straight into the table, with two elements of its own that are not part
    // of the drawing's element list.
    pattern_count = 1;
    set_pattern_name(pattern_table[0], "BOLTS");
    EXPECT_TRUE(pattern_allocate_elements(pattern_table[0], 2));
    pattern_table[0].pattern_elements[0] = element_allocate(kind_line);
    pattern_table[0].pattern_elements[1] = element_allocate(kind_point);
    return written(true);
  }
};

TEST_F(ShapeReader, RoundTripGivesTheRecordsOfTheFile) {
  const std::string f = mixed_3d_file();
  const PlaneRecord plane = *plane_record(3);
  // Copies, not pointers, because read() resets the store that owns the elements.
  const std::vector<Element> sources = [] {
    std::vector<Element> out;
    for (int i = 0; i < element_count; ++i) out.push_back(*element_table[static_cast<size_t>(i)]);
    return out;
  }();
  const std::vector<FileRecord> records = walk_records(f);
  // Cleared so that the view checks below can pass only if the reader filled the block from the
  // file.
  view_table.fill(0);

  ASSERT_TRUE(read(f));
  ASSERT_EQ(read_last_index, 10); // the settings record and ten elements
  for (int i = 0; i <= read_last_index; ++i) {
    const Element& e = *read_table[static_cast<size_t>(i)];
    const FileRecord& r = records[static_cast<size_t>(i)];
    const int size = record_size(r.tag);
    EXPECT_EQ(elem_kind(e), r.tag) << i;
    // Compares the record as read with the bytes in the file; the next check does the same for the
    // node data behind it.
    EXPECT_EQ(bytes_of(e, size), f.substr(r.offset, static_cast<size_t>(size))) << i;
    EXPECT_EQ(nodes_of(e), f.substr(r.offset + static_cast<size_t>(size), r.size - static_cast<size_t>(size))) << i;
  }
  // The geometry is the drawing's.
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8}) {
    const Element& back = *read_table[static_cast<size_t>(i)];
    // The settings record at index 0 shifts the elements by one, so read_table[i] belongs to
    // sources[i - 1].
    const Element& source = sources[static_cast<size_t>(i - 1)];
    EXPECT_EQ(bytes_of(back, record_size(elem_kind(source))).substr(12), bytes_of(source, record_size(elem_kind(source))).substr(12)) << i;
    EXPECT_EQ(nodes_of(back), nodes_of(source)) << i;
  }
  EXPECT_EQ(elem_kind(*read_table[9]), kind_point); // the drill-sized circle became a hole
  EXPECT_EQ(elem_kind(*read_table[10]), kind_arc);
  EXPECT_EQ(center_point(*read_table[10]), (Point3{40, 20, -5}));
  // A full circle is an arc whose start and end points are the same.
  EXPECT_EQ(start_point(*read_table[10]), end_point(*read_table[10]));

  // The three built-in planes and VIEW1.
  ASSERT_EQ(plane_count(), 4);
  EXPECT_EQ(plane_record(3)->bytes, plane.bytes);
  PlaneTransform iso = view_transform(4);
  EXPECT_NE(iso.rows[0].x, 0.0); // the standard views are back
  EXPECT_EQ(view_transform(2).rows[1], (Point3{0, 0, -1}));
  ASSERT_EQ(pattern_count, 1);
  EXPECT_EQ(pattern_name(pattern_table[0]), "BOLTS");
  ASSERT_EQ(pattern_element_count(pattern_table[0]), 2);
  EXPECT_EQ(elem_kind(*pattern_table[0].pattern_elements[0]), kind_line);
  EXPECT_EQ(elem_kind(*pattern_table[0].pattern_elements[1]), kind_point);
  EXPECT_EQ(export_tool_table.size(), 1u); // the job plan named in the header was read
}

TEST_F(ShapeReader, FileCutAnywhereGivesTheReadError) {
  std::string f = mixed_3d_file();
  // Skipped blocks after the settings record are part of the stream too.
  f.insert(1024 + 45, "\x64" + le16(2) + "abcd" + "\x65" + le16(1) + "123456789");
  ASSERT_TRUE(read(f));
  // The last length drops just the end tag, so even a file with all its records whole is an error
  // without that tag.
  for (size_t length = 0; length < f.size(); ++length) {
    ASSERT_EQ(message_of(f.substr(0, length)), read_error) << length;
  }
  EXPECT_TRUE(read(f)); // every cut file was closed again
  EXPECT_EQ(read_last_index, 10);
}

// The three points get different z values on purpose. Afterwards the arc lies at its start z of -3
// and the ellipse at 2.
TEST_F(ShapeReader, ArcsAndEllipsesComeBackPlanarAtTheirStart) {
  Element& a = add_on(kind_arc, entry_mill);
  set_start_point(a, {1, 0, -3});
  set_end_point(a, {0, 1, 5});
  set_center_point(a, {0, 0, 7});
  Element& el = add_on(kind_ellipse, entry_mill);
  set_start_point(el, {1, 0, 2});
  set_end_point(el, {0, 1, 5});
  set_center_point(el, {0, 0, 7});
  ASSERT_TRUE(read(written(false)));
  EXPECT_EQ(end_point(*read_table[1]), (Point3{0, 1, -3}));
  EXPECT_EQ(center_point(*read_table[1]), (Point3{0, 0, -3}));
  EXPECT_EQ(end_point(*read_table[2]), (Point3{0, 1, 2}));
  EXPECT_EQ(center_point(*read_table[2]), (Point3{0, 0, 2}));
}

TEST_F(ShapeReader, PolylineWithWideVerticesReads48BytesEach) {
  Element poly;
  set_elem_kind(poly, kind_polyline);
  // The low bits give 2 vertices and the high bit selects the 48-byte node.
  set_vertex_count(poly, 0x8002);
  plat::put_u32le(&poly.bytes[94], 0xDEADBEEF); // a pointer from the writing program
  std::string vertices;
  for (int i = 0; i < 2; ++i) {
    uint8_t node[48];
    // The values run from 0 to 95 without a repeat, so a shifted or swapped byte would show.
    for (int k = 0; k < 48; ++k) node[k] = static_cast<uint8_t>(i * 48 + k);
    vertices.append(reinterpret_cast<const char*>(node), 48);
  }
  // The point behind the vertices is found only if the reader consumed exactly 96 node bytes.
  const std::string f = file_with("\x0a" + bytes_of(poly, 98) + vertices + point_record(7, 8, 9));
  ASSERT_TRUE(read(f));
  ASSERT_EQ(read_last_index, 2);
  const Element& back = *read_table[1];
  EXPECT_EQ(node_size(back), 48);
  EXPECT_EQ(node_count(back), 2);
  EXPECT_EQ(nodes_of(back), vertices);
  // The stored pointer was cleared on reading.
  EXPECT_EQ(plat::get_u32le(&back.bytes[94]), 0u);
  EXPECT_EQ(end_point(*read_table[2]), (Point3{7, 8, 9}));
}

TEST_F(ShapeReader, TagsWithoutARecordEndTheDataQuietly) {
  for (uint8_t tag : {0, 11, 32, 36, 84, 99, 104, 254}) {
    // The second point lies behind the tag under test and must stay unread, so the last index is 1
    // and not 2.
    const std::string f = file_with(point_record(1, 2, 3) + std::string(1, static_cast<char>(tag)) + point_record(4, 5, 6));
    EXPECT_EQ(message_of(f), "") << int(tag);
    EXPECT_EQ(read_last_index, 1) << int(tag);
  }
  // A block with count 0 skips nothing, and 2 items of 9 bytes skip the 18 filler bytes. The point
  // after them is then read as usual.
  const std::string skipped = "\x64" + le16(0) + "\x65" + le16(2) + std::string(18, 'x');
  EXPECT_TRUE(read(file_with(skipped + point_record(4, 5, 6))));
  EXPECT_EQ(read_last_index, 1);
  EXPECT_EQ(end_point(*read_table[1]), (Point3{4, 5, 6}));

  std::string mislabelled = point_record(1, 2, 3);
  // Index 0 of the string is the tag, so index 2 is byte 1 of the record.
  mislabelled[2] = kind_polyline; // the record's own kind byte
  ASSERT_TRUE(read(file_with(mislabelled + point_record(4, 5, 6))));
  EXPECT_EQ(elem_kind(*read_table[1]), kind_point); // the tag decides
  EXPECT_EQ(end_point(*read_table[2]), (Point3{4, 5, 6}));
}

TEST_F(ShapeReader, Failures) {
  const std::string good = written(false);
  EXPECT_EQ(message_of(good.substr(0, 500)), read_error);
  // A header directly followed by the end tag, without even the settings record, which would count
  // as an element.
  std::string no_elements = good.substr(0, 1024) + "\xff";
  EXPECT_EQ(message_of(no_elements), "No valid elements in file");
  // The pattern promises 2 records but holds one point, so the end tag turns up where the second
  // record's tag is expected.
  std::string end_in_pattern = file_with("(" + std::string("PAT\0\0\0\0\0\0", 9) + le16(2) + std::string(4, '\0') + point_record(1, 1, 1));
  EXPECT_EQ(message_of(end_in_pattern), read_error);
  std::string pattern_in_pattern = file_with("(" + std::string(9, '\0') + le16(1) + std::string(4, '\0') + "(");
  EXPECT_EQ(message_of(pattern_in_pattern), read_error);
  // 0xFFFF is read as a signed count of -1 and refused before any record is read.
  std::string negative_count = file_with("(" + std::string(9, '\0') + le16(0xFFFF) + std::string(4, '\0'));
  EXPECT_EQ(message_of(negative_count), read_error);
  EXPECT_EQ(pattern_count, 0);

  reporter.stop_at_message = true;
  const int bells = reporter.bells();
  EXPECT_THROW(read_shape_file("C:\\NONE.SH2", jobplan_folder, may_ask), MessageStop);
  EXPECT_EQ(message(), "file C:\\NONE.SH2 cannot be opened");
  EXPECT_EQ(reporter.bells(), bells + 1);

  std::string other_plan = good;
  // Overwrites the job plan name in the header; the NUL ends it before the rest of the old name.
  std::memcpy(&other_plan[144], "LATHE\0", 6);
  EXPECT_EQ(message_of(other_plan), "Cannot open job plan file C:\\LATHE.jsf");
  // Letting the message pass shows the return value: the read gives false and leaves read_table
  // empty.
  reporter.stop_at_message = false;
  EXPECT_FALSE(read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask));
  EXPECT_EQ(read_last_index, -1);
}

TEST_F(ShapeReader, InteractiveRunsProposeTheJobPlanOfTheHeader) {
  may_ask = true;
  jobplan_folder = "C:\\SHAPES\\";
  fm.put_file("PART.SH2", written(false));
  // No answer is queued, so the proposal is recorded and the question then counts as cancelled.
  EXPECT_FALSE(read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask)); // the question is cancelled
  ASSERT_EQ(reporter.proposals.size(), 1u);
  EXPECT_EQ(reporter.proposals[0], "C:\\SHAPES\\MILL.JSF");
  EXPECT_EQ(read_last_index, -1);
  // The answer replaces the proposed path, so the plan may come from another folder.
  reporter.answers = {"C:\\MILL.JSF"};
  EXPECT_TRUE(read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask));

  // A name with a directory or drive in the header still names a job plan in the job plan folder.
  for (const char* name : {"..\\X\\MILL.JSF", "D:MILL.JSF", "\\A/MILL.JSF"}) {
    std::string f = written(false);
    // Clears the 16-byte field first so that no rest of the old name follows a shorter one.
    std::memset(&f[144], 0, 16);
    std::memcpy(&f[144], name, std::strlen(name));
    fm.put_file("PART.SH2", f);
    reporter.proposals.clear();
    EXPECT_FALSE(read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask));
    ASSERT_EQ(reporter.proposals.size(), 1u);
    // The three names are cut after their last backslash, colon or slash, which leaves MILL.JSF
    // each time.
    EXPECT_EQ(reporter.proposals[0], "C:\\SHAPES\\MILL.JSF") << name;
  }
}

TEST_F(ShapeReader, TablesRefuseEntriesPastTheirCapacity) {
  // A full From CAD table reads back whole behind the settings record; one element more does not fit.
  std::string many_points;
  // With the settings record at index 0, the last of these points lands at index element_capacity
  // with x = element_capacity - 1.
  for (int i = 0; i < element_capacity; ++i) many_points += point_record(i, 0, 0);
  EXPECT_TRUE(read(file_with(many_points)));
  EXPECT_EQ(read_last_index, element_capacity);
  EXPECT_EQ(end_point(*read_table[element_capacity]).x, element_capacity - 1);
  EXPECT_EQ(message_of(file_with(many_points + point_record(-1, 0, 0))), read_error);
  // The point that did not fit is dropped, and those before it stay.
  EXPECT_EQ(read_last_index, element_capacity);

  std::string many_planes;
  PlaneRecord plane;
  // The 3 built-in planes leave room for 247 more up to 250, so the 248th is refused.
  for (int i = 0; i < 248; ++i) many_planes += "\x67" + std::string(reinterpret_cast<const char*>(plane.bytes.data()), 173);
  EXPECT_EQ(message_of(file_with(point_record(0, 0, 0) + many_planes)), read_error);
  EXPECT_EQ(plane_count(), 250); // max_ref_planes
  EXPECT_EQ(read_last_index, 1);

  std::string many_patterns;
  // Empty patterns, one more than the table holds; the last is refused although its bytes are
  // complete.
  for (int i = 0; i < pattern_capacity + 1; ++i) many_patterns += "(" + std::string("P\0\0\0\0\0\0\0\0", 9) + le16(0) + std::string(4, '\0');
  EXPECT_EQ(message_of(file_with(point_record(0, 0, 0) + many_patterns)), read_error);
  EXPECT_EQ(pattern_count, pattern_capacity);
}

TEST_F(ShapeReader, CountsAreBelievedOnlyAsFarAsTheFileHolds) {
  // A file with just the settings record gives the free memory that the failed reads below must
  // return to.
  ASSERT_TRUE(read(file_with("")));
  const int32_t free_after_settings_record = store_free_memory();
  Element poly;
  set_elem_kind(poly, kind_polyline);
  // Promises far more vertices than the 100 bytes that follow can hold: two whole 48-byte nodes
  // are read, and the third is short.
  set_vertex_count(poly, 0xFFFF);
  Element spline;
  set_elem_kind(spline, kind_spline);
  set_spline_word(spline, 0x0FF0);
  const std::string cases[] = {
      "\x0a" + bytes_of(poly, 98) + std::string(100, '\x11'),
      "#" + bytes_of(spline, 130) + std::string(30, '\x22'),
      "(" + std::string(9, '\0') + le16(0x7FFF) + std::string(4, '\0') + point_record(1, 1, 1),
      "\x64" + le16(0xFFFF) + "abc",
      "\x65" + le16(0xFFFF) + "abc",
      "\x67" + std::string(100, '\0'),
      "\x66" + std::string(1000, '\0'),
  };
  for (const std::string& records : cases) {
    EXPECT_EQ(message_of(file_with(records)), read_error) << int(static_cast<uint8_t>(records[0]));
    EXPECT_EQ(read_last_index, 0);
    // Nodes and pattern elements read before the cut take up memory, so an unchanged figure shows
    // that they were freed again.
    EXPECT_EQ(store_free_memory(), free_after_settings_record); // cut records are released
  }
}

TEST_F(ShapeReader, OldVersionPointsAreConvertedIn2dRunsOnly) {
  // "v3.00" reads as 3 and "3d1.00" as 0, both below 4, so these two are converted, but just where
  // use_3d is 0.
  const struct {
    const char* version;
    int use_3d;
    bool converted;
  } cases[] = {{"v3.00", 0, true}, {"v4.00", 0, false}, {"v3.00", 1, false}, {"3d1.00", 0, true}, {"3d1.00", 1, false}};
  settings.prof_top = 1.5;
  settings.z_clear = 5.0;
  for (const auto& c : cases) {
    // Conversion moves the point from z -0.5 to 0 and gives it a depth of 0.5; without it, z stays
    // -0.5 and the depth 0.
    std::string f = file_with(point_record(1, 2, -0.5, 0.0f, 0.1f));
    std::memset(&f[128], 0, 16);
    std::memcpy(&f[128], c.version, std::strlen(c.version));
    settings.use_3d_shape = static_cast<int16_t>(c.use_3d);
    ASSERT_TRUE(read(f)) << c.version;
    EXPECT_EQ(end_point(*read_table[1]).z, c.converted ? 0.0 : -0.5) << c.version << " " << c.use_3d;
    EXPECT_EQ(top_or_depth(*read_table[1]), c.converted ? 0.5f : 0.0f) << c.version;
    EXPECT_EQ(end_point(*read_table[0]).z, 0.0) << "the settings record is never converted";
  }
}

TEST_F(ShapeReader, RunningOutOfMemoryEndsTheProgram) {
  Element poly;
  set_elem_kind(poly, kind_polyline);
  set_vertex_count(poly, 1000);
  // The file holds all 1000 nodes of 24 bytes, so a short read cannot be what ends this run; 24000
  // bytes just do not fit into the 5000 left free.
  const std::string f = file_with("\x0a" + bytes_of(poly, 98) + std::string(1000 * 24, '\0'));
  fm.put_file("PART.SH2", f);
  fresh_store();
  leave_free(5000);
  // The message has to pass, or MessageStop would come before the FatalEnd that marks the end of
  // the program here.
  reporter.stop_at_message = false;
  try {
    read_shape_file("C:\\PART.SH2", jobplan_folder, may_ask);
    ADD_FAILURE() << "the read went on without its nodes";
  } catch (const FatalEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(reporter.last_message(), "Memory allocation error");
}

} // namespace
} // namespace translator
