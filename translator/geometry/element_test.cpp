/*
 * Checks the byte layout of an element record: its size per kind, the offset and byte order of its
 * fields, and the node list kept beside the bytes. One table-driven test writes a single field
 * into a zeroed record and compares the whole record, so a setter that strays outside its field is
 * caught. The other tests cover fields that share a byte or word, and fields whose meaning depends
 * on the kind.
 */
#include "translator/geometry/element.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace translator {
namespace {

// Gives the bytes a value has in memory, which serve as the expected bytes of a field.
std::vector<uint8_t> le_bytes_of(const void* value, size_t size) {
  std::vector<uint8_t> out(size);
  std::memcpy(out.data(), value, size); // the build host is little-endian, like the file format
  return out;
}

TEST(ElementRecord, RecordSizesPerKind) {
  // Besides the kinds that have a record, the list takes values on both sides of the two ranges (0
  // and 11, 32 and 36) as well as -1 and 255; these must give size 0 instead of reading past a
  // table.
  const struct {
    int kind, size;
  } cases[] = {{1, 44},  {2, 68},  {3, 102}, {4, 120}, {5, 94},  {6, 94},  {7, 118}, {8, 105},
               {9, 102}, {10, 98}, {33, 130}, {34, 130}, {35, 130}, {0, 0},   {11, 0},  {84, 0},
               {32, 0},  {36, 0},  {255, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(record_size(c.kind), c.size) << "kind " << c.kind;
}

// Every field accessor writes exactly its bytes, little-endian, at its offset.
TEST(ElementRecord, FieldsAtTheirOffsets) {
  const double d = -1234.5678;
  const float f = 98.25f;
  const Point3 p{1.5, -2.25, 1.0e6};
  // Some offsets occur more than once because kinds reuse the same bytes: 94 holds a radius, an
  // ellipse axis or a sweep. Each row therefore starts from a record of its own.
  const struct {
    const char* field;
    int offset;
    std::vector<uint8_t> bytes;
    std::function<void(Element&)> set;
  } cases[] = {
      {"elem_flags", 0, {0xA5}, [](Element& e) { set_elem_flags(e, 0xA5); }},
      {"elem_kind", 1, {35}, [](Element& e) { set_elem_kind(e, 35); }},
      {"plane_index", 2, {0xFE, 0xFF}, [](Element& e) { set_plane_index(e, -2); }},
      {"layer_word", 8, {0x34, 0x92}, [](Element& e) { set_layer_word(e, 0x9234); }},
      {"name_index", 10, {0x70, 0x17}, [](Element& e) { set_name_index(e, 6000); }},
      {"top_or_depth", 12, le_bytes_of(&f, 4), [=](Element& e) { set_top_or_depth(e, f); }},
      {"elem_clear", 16, le_bytes_of(&f, 4), [=](Element& e) { set_elem_clear(e, f); }},
      {"end_point", 20, le_bytes_of(&p, 24), [=](Element& e) { set_end_point(e, p); }},
      {"start_point", 44, le_bytes_of(&p, 24), [=](Element& e) { set_start_point(e, p); }},
      {"center_point", 68, le_bytes_of(&p, 24), [=](Element& e) { set_center_point(e, p); }},
      {"direction", 92, {0xFF, 0xFF}, [](Element& e) { set_direction(e, -1); }},
      {"radius", 94, le_bytes_of(&d, 8), [=](Element& e) { set_radius(e, d); }},
      {"axis_length_a", 94, le_bytes_of(&d, 8), [=](Element& e) { set_axis_length_a(e, d); }},
      {"axis_length_b", 102, le_bytes_of(&d, 8), [=](Element& e) { set_axis_length_b(e, d); }},
      {"axis_angle", 110, le_bytes_of(&d, 8), [=](Element& e) { set_axis_angle(e, d); }},
      {"insert_point", 20, le_bytes_of(&p, 24), [=](Element& e) { set_insert_point(e, p); }},
      {"scale_factors", 44, le_bytes_of(&p, 24), [=](Element& e) { set_scale_factors(e, p); }},
      {"repeat_step", 68, le_bytes_of(&p, 24), [=](Element& e) { set_repeat_step(e, p); }},
      {"rotation", 92, le_bytes_of(&d, 8), [=](Element& e) { set_rotation(e, d); }},
      {"repeat_mode", 100, {7}, [](Element& e) { set_repeat_mode(e, 7); }},
      {"repeat_count", 101, {0x02, 0x01}, [](Element& e) { set_repeat_count(e, 258); }},
      {"pattern_index", 103, {49, 0}, [](Element& e) { set_pattern_index(e, 49); }},
      {"sweep", 94, le_bytes_of(&d, 8), [=](Element& e) { set_sweep(e, d); }},
      {"vertex_count", 92, {0x03, 0x80}, [](Element& e) { set_vertex_count(e, 0x8003); }},
      {"end_tangent", 68, le_bytes_of(&p, 24), [=](Element& e) { set_end_tangent(e, p); }},
      {"start_tangent", 92, le_bytes_of(&p, 24), [=](Element& e) { set_start_tangent(e, p); }},
      {"spline_tolerance", 116, le_bytes_of(&d, 8), [=](Element& e) { set_spline_tolerance(e, d); }},
      {"spline_word", 124, {0x5C, 0x30}, [](Element& e) { set_spline_word(e, 0x305C); }},
  };
  for (const auto& c : cases) {
    Element e;
    c.set(e);
    for (int i = 0; i < element_max_size; ++i) {
      const int k = i - c.offset;
      // For plane_index at offset 2, k is 0 and 1 at bytes 2 and 3, which must hold FE FF, the low
      // byte first of -2; elsewhere k falls outside the field and the byte must be 0.
      const uint8_t want = k >= 0 && k < static_cast<int>(c.bytes.size()) ? c.bytes[static_cast<size_t>(k)] : 0;
      ASSERT_EQ(e.bytes[static_cast<size_t>(i)], want) << c.field << " byte " << i;
    }
  }
}

TEST(ElementRecord, ReadsBackWhatWasWritten) {
  Element e;
  set_layer_word(e, 0x8000);
  // The top two bits belong to other data: 0x8000 stays set and the 14 index bits fill up, which
  // makes 0xBFFF.
  set_layer_index(e, 0x7FFF); // only 14 bits go into the index
  EXPECT_EQ(layer_word(e), 0xBFFF);
  EXPECT_EQ(layer_index(e), 0x3FFF);
  set_flag(e, flag_is_hole, true);
  set_flag(e, flag_chained, true);
  // The marks share the flag byte with the two flags, so setting them must leave both flags on.
  set_sort_marks(e, 2);
  EXPECT_EQ(elem_flags(e), 0x10 | 0x20 | 0x04);
  EXPECT_EQ(sort_marks(e), 2);
  // Clearing one flag must not disturb its neighbour in the same byte.
  set_flag(e, flag_is_hole, false);
  EXPECT_FALSE(has_flag(e, flag_is_hole));
  EXPECT_TRUE(has_flag(e, flag_chained));
  // The point count sits above the low four bits of the word, so 255 is stored as 0x0FF0.
  set_spline_word(e, static_cast<uint16_t>(255 << 4));
  EXPECT_EQ(spline_point_count(e), 255);
  set_end_point(e, {1, 2, 3});
  EXPECT_EQ(end_point(e), (Point3{1, 2, 3}));
  set_top_or_depth(e, 2.5f);
  EXPECT_EQ(top_or_depth(e), 2.5f);
}

TEST(ElementRecord, NodeListsBesideTheBytes) {
  Element polyline;
  set_elem_kind(polyline, kind_polyline);
  EXPECT_EQ(node_size(polyline), 24);
  // 48 bytes make two nodes of 24, three doubles each.
  polyline.nodes.resize(48);
  set_node_point(polyline, 1, {7, 8, 9});
  EXPECT_EQ(node_count(polyline), 2);
  EXPECT_EQ(node_point(polyline, 1), (Point3{7, 8, 9}));
  // The list is not touched here: the same 48 bytes now count as one wide node, as node_count
  // divides by the node size.
  set_vertex_count(polyline, wide_vertices_bit | 1);
  EXPECT_EQ(node_size(polyline), 48);
  EXPECT_EQ(node_count(polyline), 1);
  Element spline;
  set_elem_kind(spline, kind_spline);
  // The bit is really written into the spline's start tangent, so node_size has to look at the
  // kind before it reads a vertex count.
  set_vertex_count(spline, wide_vertices_bit); // offset 92 is a tangent in a spline
  EXPECT_EQ(node_size(spline), 24);
}

} // namespace
} // namespace translator
