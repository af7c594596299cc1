/*
 * Checks the shape file writer through the bytes it produces. Most tests fill the element store
 * with the ShapeTest helpers, call written() for a 2-D or 3-D file, and compare either fixed
 * offsets in the 1024-byte header or the records that walk_records finds behind it. The expected
 * numbers rest on the fixture's job plan and extents and on the three settings made in SetUp. The
 * last two tests call the writer and save_shape_file directly and make a single write fail, to see
 * what is returned and which files remain.
 */
#include "translator/formats/shape_file_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos_file.h"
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
using testing::entry_settings;
using testing::FileRecord;
using testing::ShapeTest;
using testing::tags_of;
using testing::walk_records;

uint16_t u16_at(const std::string& f, size_t at) {
  // The casts to uint8_t matter where char is signed: a low byte of 0x80 would otherwise extend
  // its sign over the high byte.
  return static_cast<uint16_t>(static_cast<uint8_t>(f[at]) | (static_cast<uint8_t>(f[at + 1]) << 8));
}
float f32_at(const std::string& f, size_t at) {
  float v;
  // Copying avoids an unaligned read, as offsets such as 938 are no multiple of 4. The value is
  // taken in the host's byte order, so the test expects a little-endian host.
  std::memcpy(&v, f.data() + at, 4);
  return v;
}
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Taking each byte as unsigned keeps both digit indexes within 0 to 15.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class ShapeWriter : public ShapeTest {
protected:
  void SetUp() override {
    ShapeTest::SetUp();
    // The first two values are narrowed to float in the settings record; 1.5 and 5 are exact in
    // binary, so their bytes can be compared literally.
    settings.prof_top = 1.5;
    settings.z_clear = 5.0;
    settings.profile_z_offset = -0.25;
  }
  // The offset lies behind the tag, so the result starts with the flags byte; for polylines and
  // splines it includes the nodes.
  static std::string record_bytes(const std::string& file, const FileRecord& r) { return file.substr(r.offset, r.size); }
};

TEST_F(ShapeWriter, EmptyTableIsHeaderSettingsRecordAndEndTag) {
  const std::string f = written(false);
  // 1024 header bytes, a tag, the 44-byte point record and the end tag make 1070.
  ASSERT_EQ(f.size(), 1070u);
  const std::string banner = std::string(12, '\n') + "\t\t\tQuillshape Version 4.0 Datafile\r\n\t\t\t";
  EXPECT_EQ(f.substr(0, banner.size()), banner);
  // The 32 bytes behind the banner are stepped over without being compared.
  const size_t after_notice = banner.size() + 32;
  // 0x1a is the DOS end-of-text character, at which TYPE stops. The explicit length 2 keeps the
  // zero byte, which would otherwise end the string.
  EXPECT_EQ(f.substr(after_notice, 12), std::string(10, '\n') + std::string("\x1a\0", 2));
  EXPECT_EQ(f.substr(after_notice + 12, 128 - after_notice - 12), std::string(128 - after_notice - 12, '\0'));
  EXPECT_EQ(f.substr(128, 16), std::string("v4.00") + std::string(11, '\0'));
  EXPECT_EQ(f.substr(144, 16), std::string("MILL.JSF") + std::string(8, '\0'));
  for (int w = 0; w < 16; ++w) {
    // Sixteen groups of four floats fill offsets 160 to 415. The first five repeat the fixture's
    // extents, one for each of the five names that follow at 416; the other eleven hold 1e6.
    const float expect[4] = {w < 5 ? -5.0f : 1e6f, w < 5 ? -4.0f : 1e6f, w < 5 ? 105.0f : 1e6f, w < 5 ? 54.0f : 1e6f};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(f32_at(f, 160 + 16 * w + 4 * k), expect[k]) << w << " " << k;
  }
  EXPECT_EQ(f.substr(416, 50), std::string("BASE\0\0\0\0\0\0TOP\0\0\0\0\0\0\0RIGHT\0\0\0\0\0FRONT\0\0\0\0\0ISO\0\0\0\0\0\0\0", 50));
  EXPECT_EQ(f.substr(466, 270), std::string(270, '\0'));
  // Slot n holds 3 | ((n mod 14 + 2) << 5), so slot 1 gives 3 + 96 = 0x63. Slot 0 is the exception
  // with a plain 3.
  EXPECT_EQ(hex(f.substr(736, 8)), "03 00 63 00 83 00 a3 00");
  EXPECT_EQ(u16_at(f, 736 + 2 * 13), 0x1E3); // (13 mod 14) + 2 = 15
  EXPECT_EQ(u16_at(f, 736 + 2 * 14), 0x043); // 14 mod 14 = 0 gives 2
  EXPECT_EQ(u16_at(f, 736 + 2 * 49), static_cast<uint16_t>(3 | ((49 % 14 + 2) << 5)));
  EXPECT_EQ(f.substr(736 + 100, 102), std::string(102, '\0')); // slots 50 to 99 and the i16 at 936
  // The file groups the three minima before the three maxima, whereas the fixture's
  // drawing_extents lists both z values last.
  const float extents[6] = {-5.0f, -4.0f, -10.0f, 105.0f, 54.0f, 2.0f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f32_at(f, 938 + 4 * i), extents[i]) << i;
  EXPECT_EQ(f.substr(962, 62), std::string(62, '\0'));
  // Settings record: point, op_flag 0, plane 0, layer of entry 0 (CAM layer 53 - base 4),
  // prof_top 1.5, z_clear 5, end point (0, 0, -0.25); then the end tag.
  EXPECT_EQ(hex(f.substr(1024)),
            "01 00 01 00 00 00 00 00 00 31 00 00 00 00 00 c0 3f 00 00 a0 40 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 d0 bf ff");
}

TEST_F(ShapeWriter, ThreeDimensionalHeaderCarriesTheZLevelsOfTheBuiltInPlanes) {
  Element& hole = add_on(kind_point, entry_drill);
  // Only plane 2 gets an element, so of the three 16-bit levels at 962 the third alone becomes -1,
  // stored as ff ff.
  set_plane_index(hole, 2);
  const std::string f = written(true);
  EXPECT_EQ(f.substr(12, 37), "\t\t\tQuillshape 3D Version 1.0 Datafile");
  EXPECT_EQ(f.substr(128, 7), std::string("3d1.00\0", 7));
  // In a 3-D file the slots from 50 on are filled as well: 99 mod 14 is 1, which gives 0x63 as in
  // slot 1.
  EXPECT_EQ(u16_at(f, 736 + 2 * 99), static_cast<uint16_t>(3 | ((99 % 14 + 2) << 5)));
  EXPECT_EQ(hex(f.substr(962, 6)), "00 00 00 00 ff ff");
  // The flags are worked out afresh for every file: a 2-D file carries none.
  EXPECT_EQ(hex(written(false).substr(962, 6)), "00 00 00 00 00 00");
}

TEST_F(ShapeWriter, JobPlanNameWithoutDirectory) {
  jobplan_name = "C:\\PLANS\\LATHE.JSF";
  // Ten bytes are compared so that the zero behind the nine-character name is checked too.
  EXPECT_EQ(written(false).substr(144, 10), std::string("LATHE.JSF\0", 10));
}

TEST_F(ShapeWriter, RecordsByKindAndTheFileHeaderRules) {
  Element& line = line_on(entry_profile, {1, 2, 3}, {4, 5, 6});
  // Of these flags only the chained bit may reach the file. The name index 7 and the 0x1234 in the
  // reserved word are set for the same purpose: the expected header shows zeros in their place.
  set_elem_flags(line, flag_chained | flag_is_hole | flag_own_depth | flag_sort_marks);
  set_plane_index(line, 1);
  set_name_index(line, 7);
  plat::put_u16le(&line.bytes[4], 0x1234);
  set_top_or_depth(line, 2.5f);
  set_elem_clear(line, 9.0f);
  Element& arc = add_on(kind_arc, entry_mill);
  set_start_point(arc, {1, 0, 0});
  set_end_point(arc, {0, 1, 0});
  set_center_point(arc, {0, 0, 0});
  set_radius(arc, 1.0);
  set_direction(arc, -1);
  Element& ellipse = add_on(kind_ellipse, entry_mill);
  set_axis_length_a(ellipse, 4.0);
  set_axis_angle(ellipse, 0.5);
  Element& beyond = add_on(kind_line, 0);
  set_layer_index(beyond, 300); // no such entry: layer number 0

  const std::string f = written(false);
  const std::vector<FileRecord> records = walk_records(f);
  ASSERT_EQ(tags_of(records), (std::vector<uint8_t>{1, 2, 3, 7, 2, 255}));
  const std::string l = record_bytes(f, records[1]);
  ASSERT_EQ(l.size(), 68u);
  EXPECT_EQ(hex(l.substr(0, 12)), "21 02 01 00 00 00 00 00 01 00 00 00"); // chained + op, plane 1, layer 5 - 4
  EXPECT_EQ(f32_at(l, 12), 2.5f);
  EXPECT_EQ(f32_at(l, 16), 9.0f);
  Element back;
  // Loading the file bytes into an Element lets the normal accessors read them, which works
  // because the fields after the header keep their in-memory positions.
  std::memcpy(back.bytes.data(), l.data(), l.size());
  EXPECT_EQ(end_point(back), (Point3{4, 5, 6}));
  EXPECT_EQ(start_point(back), (Point3{1, 2, 3}));

  const std::string a = record_bytes(f, records[2]);
  EXPECT_EQ(hex(a.substr(0, 12)), "01 03 00 00 00 00 00 00 03 80 00 00"); // tool layer 3, bit 15
  std::memcpy(back.bytes.data(), a.data(), a.size());
  EXPECT_EQ(center_point(back), (Point3{0, 0, 0}));
  EXPECT_EQ(direction(back), -1);
  EXPECT_EQ(radius(back), 1.0);

  const std::string e = record_bytes(f, records[3]);
  EXPECT_EQ(e.size(), 118u);
  // An ellipse is copied whole, so behind the 12 header bytes the remaining 106 must equal the
  // element in memory.
  EXPECT_EQ(e.substr(12), std::string(reinterpret_cast<const char*>(ellipse.bytes.data()) + 12, 106));
  // Number 0 is below the base of 4, so the tool-layer bit is set and the word is 0x8000.
  EXPECT_EQ(hex(record_bytes(f, records[4]).substr(8, 2)), "00 80");
}

TEST_F(ShapeWriter, TwoDimensionalFilesLeaveOutHelicesPolylinesAnd3dSplines) {
  line_on(entry_profile, {0, 0, 0}, {1, 0, 0});
  add_on(kind_helix, entry_mill);
  polyline_on(entry_profile, 3);
  spline_on(entry_profile, 4, true);
  spline_on(entry_profile, 5, false);
  add_circle({0, 0, 0}, 7.0, entry_profile);
  // This circle matches the drill's radius of 2.5 and comes out as a point, tag 1, while the one
  // of radius 7 on a layer entry comes out as an arc, tag 3.
  add_circle({0, 0, 0}, 2.5, entry_drill);
  add_on(kind_point, entry_drill);

  const std::string flat = written(false);
  EXPECT_EQ(tags_of(walk_records(flat)), (std::vector<uint8_t>{1, 2, 35, 3, 1, 1, 255}));
  const std::string solid = written(true);
  const std::vector<FileRecord> records = walk_records(solid);
  EXPECT_EQ(tags_of(records), (std::vector<uint8_t>{1, 2, 9, 10, 35, 35, 3, 1, 1, 102, 255}));
  // Sizes include the nodes at 24 bytes each, so the polyline with 3 vertices takes 98 + 72 = 170
  // bytes.
  EXPECT_EQ(records[3].size, 98u + 3 * 24);
  EXPECT_EQ(records[4].size, 130u + 4 * 24);
  EXPECT_EQ(records[5].size, 130u + 5 * 24);
  for (const std::string* f : {&flat, &solid}) {
    for (const FileRecord& r : walk_records(*f)) EXPECT_NE(r.tag, kind_circle);
  }
  // The polyline's vertices follow its record in list order; no pointer is stored.
  const std::string p = record_bytes(solid, records[3]);
  EXPECT_EQ(u16_at(p, 92), 3);
  EXPECT_EQ(hex(p.substr(94, 4)), "00 00 00 00");
  // The polyline was the third element added, hence index 2; its 3 vertices make the 72 bytes.
  EXPECT_EQ(p.substr(98), std::string(reinterpret_cast<const char*>(element_table[2]->nodes.data()), 72));
}

TEST_F(ShapeWriter, NodeCountsAgreeWithTheNodesWritten) {
  Element& poly = polyline_on(entry_profile, 2);
  set_vertex_count(poly, 40); // more than the list holds
  Element& spline = spline_on(entry_profile, 3, false);
  set_spline_word(spline, static_cast<uint16_t>(spline_word(spline) | spline_closed_bit));
  const std::string f = written(true);
  const std::vector<FileRecord> records = walk_records(f);
  ASSERT_EQ(tags_of(records), (std::vector<uint8_t>{1, 10, 35, 102, 255}));
  EXPECT_EQ(u16_at(f, records[1].offset + 92), 2);
  // The count is 3 << 4 = 0x30, and the closed bit beside it must survive the rewriting of the
  // count.
  EXPECT_EQ(u16_at(f, records[2].offset + 124), (3 << 4) | spline_closed_bit);
}

TEST_F(ShapeWriter, ThreeDimensionalFilesCarryPlanesViewsAndPatterns) {
  PlaneTransform tilted;
  tilted.rows = {Point3{1, 0, 0}, Point3{0, 0.6, 0.8}, Point3{0, -0.8, 0.6}};
  const int a = find_or_add_plane("VIEW1", tilted, false);
  const int b = find_or_add_plane("VIEW2", PlaneTransform{}, false);
  // Planes 0 to 2 are built in, so the first one added gets index 3 and is the first to have a
  // plane record in the file.
  ASSERT_EQ(a, 3);
  Element& on_a = line_on(entry_mill, {0, 0, -1}, {1, 0, -1});
  set_plane_index(on_a, static_cast<int16_t>(a));
  add_on(kind_pattern, entry_profile);

  pattern_count = 2;
  set_pattern_name(pattern_table[0], "BOLTS");
  ASSERT_TRUE(pattern_allocate_elements(pattern_table[0], 3));
  pattern_table[0].pattern_elements[0] = element_allocate(kind_point);
  pattern_table[0].pattern_elements[2] = element_allocate(kind_circle); // one slot left empty
  set_radius(*pattern_table[0].pattern_elements[2], 9.0);
  set_pattern_name(pattern_table[1], "EMPTY");

  const std::string f = written(true);
  const std::vector<FileRecord> records = walk_records(f);
  // The pattern instance is tag 8 among the elements. The first definition, tag 40, is followed by
  // its point and by its circle as an arc, the second by nothing.
  ASSERT_EQ(tags_of(records), (std::vector<uint8_t>{1, 2, 8, 103, 103, 102, 40, 1, 3, 40, 255}));
  EXPECT_EQ(record_bytes(f, records[3]), std::string(reinterpret_cast<const char*>(plane_record(a)->bytes.data()), 173));
  // The flag is read after written(), since write_shape_file works it out during the run.
  EXPECT_EQ(z_level_flag(*plane_record(a)), -1); // its line lies below its top
  EXPECT_EQ(z_level_flag(*plane_record(b)), 0);
  EXPECT_EQ(record_bytes(f, records[4]), std::string(reinterpret_cast<const char*>(plane_record(b)->bytes.data()), 173));
  EXPECT_EQ(record_bytes(f, records[5]), std::string(reinterpret_cast<const char*>(view_table.data()), 1536));
  // Five letters padded to nine bytes, then the count as a 16-bit 2, though three slots were
  // allocated, then four zero bytes.
  EXPECT_EQ(hex(record_bytes(f, records[6])), "42 4f 4c 54 53 00 00 00 00 02 00 00 00 00 00");
  EXPECT_EQ(hex(record_bytes(f, records[9])), "45 4d 50 54 59 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(ShapeWriter, FailedWriteEndsWithMinusOne) {
  for (int i = 0; i < 10; ++i) line_on(entry_profile, {0, 0, 0}, {1, 1, 0});
  int handle = -1;
  ASSERT_EQ(plat::file_create("C:\\OUT.SH2", handle), plat::dos_ok);
  // The first write to the handle is the flush of the header, so the run ends there and the ten
  // lines are never reached.
  fm.m.fail_next_write = true;
  EXPECT_FALSE(write_shape_file(handle, jobplan_name));
  plat::file_close(handle);
}

TEST_F(ShapeWriter, SaveReplacesTheDestinationOnlyWithACompleteFile) {
  line_on(entry_profile, {0, 0, 0}, {1, 1, 0});
  // This call also leaves use_3d_shape at 0, so the saves below produce the same 2-D file and can
  // be compared with it.
  const std::string complete = written(false);
  fm.put_file("PART.SH2", "old part");
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_shape_file("C:\\PART.SH2", jobplan_name), ShapeSave::write_failed);
  EXPECT_EQ(fm.get_file("PART.SH2"), "old part");
  EXPECT_FALSE(fm.has_file("PART.$$$"));

  // The simulated failure applies to one write only, so this save succeeds without resetting it.
  EXPECT_EQ(save_shape_file("C:\\PART.SH2", jobplan_name), ShapeSave::saved);
  EXPECT_EQ(fm.get_file("PART.SH2"), complete);
  EXPECT_FALSE(fm.has_file("PART.$$$"));

  // With no earlier destination, a failed save must leave neither the new file nor its temporary.
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_shape_file("C:\\NEW.SH2", jobplan_name), ShapeSave::write_failed);
  EXPECT_FALSE(fm.has_file("NEW.SH2"));
  EXPECT_FALSE(fm.has_file("NEW.$$$"));
  EXPECT_EQ(save_shape_file("C:\\NEW.SH2", jobplan_name), ShapeSave::saved);
  EXPECT_EQ(fm.get_file("NEW.SH2"), complete);

  // The directory does not exist, so creating the temporary file beside the destination already
  // fails.
  EXPECT_EQ(save_shape_file("C:\\NODIR\\PART.SH2", jobplan_name), ShapeSave::not_created);
  fm.put_file("ODD.$$$", "old");
  // The destination itself has the extension used for temporaries, so another temporary name must
  // be found, and the old file must still be replaced.
  EXPECT_EQ(save_shape_file("C:\\ODD.$$$", jobplan_name), ShapeSave::saved);
  EXPECT_EQ(fm.get_file("ODD.$$$"), complete);
  EXPECT_FALSE(fm.has_file("ODD.$$1"));
}

} // namespace
} // namespace translator
