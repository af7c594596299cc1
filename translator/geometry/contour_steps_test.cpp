// Tests of the two contour-repair steps that drop empty lines and break polylines into lines.
#include <gtest/gtest.h>

#include <vector>

#include "translator/geometry/break_polylines.h"
#include "translator/geometry/remove_empty_lines.h"
#include "translator/geometry/store_fixture_test.h"

namespace translator {
namespace {

using testing::StoreTest;

std::vector<Element*> table() { return {element_table.begin(), element_table.begin() + element_count}; }

class RemoveEmptyLines : public StoreTest {
protected:
  Element* line(double length) {
    Element& e = add(kind_line);
    set_start_point(e, {0, 0, 0});
    set_end_point(e, {0, 0, length});
    return &e;
  }
};

TEST_F(RemoveEmptyLines, DropsLinesShorterThanTheToleranceAndKeepsTheOrder) {
  Element* zero = line(0.0);
  Element* point = &add(kind_point); // a point at one spot is no empty line
  Element* short_line = line(4e-5);  // squared length 1.6e-9
  Element* at_limit = line(5.1e-5);  // squared length 2.6e-9
  Element& arc = add(kind_arc);      // closed arcs are no lines either
  set_start_point(arc, {0, 0, 0});
  set_end_point(arc, {0, 0, 0});
  Element* zero2 = line(0.0);
  Element* zero3 = line(0.0); // consecutive empty lines all go
  Element* unit = line(1.0);
  Element* last = line(0.0);  // the last element is never looked at
  (void)zero; (void)short_line; (void)zero2; (void)zero3;
  const int32_t free_before = store_free_memory();

  remove_empty_lines();

  EXPECT_EQ(table(), (std::vector<Element*>{point, at_limit, &arc, unit, last}));
  EXPECT_EQ(store_free_memory(), free_before + 4 * record_size(kind_line)); // released, not only removed
}

TEST_F(RemoveEmptyLines, LeavesATableOfOneOrNone) {
  remove_empty_lines();
  EXPECT_EQ(element_count, 0);
  Element* only = line(0.0);
  remove_empty_lines();
  EXPECT_EQ(table(), std::vector<Element*>{only});
}

TEST_F(RemoveEmptyLines, MeasuresAllThreeAxes) {
  Element* xy = &add(kind_line);
  set_start_point(*xy, {0, 0, 0});
  set_end_point(*xy, {3e-5, 3e-5, 3e-5}); // squared length 2.7e-9
  Element* flat = &add(kind_line);
  set_start_point(*flat, {0, 0, 0});
  set_end_point(*flat, {2e-5, 2e-5, 3e-5}); // squared length 1.7e-9
  Element* last = &add(kind_point);
  remove_empty_lines();
  EXPECT_EQ(table(), (std::vector<Element*>{xy, last}));
}

class BreakPolylines : public StoreTest {
protected:
  // A polyline from `start` through the vertices, with a distinctive header.
  Element* polyline(const Point3& start, const std::vector<Point3>& vertices, bool wide = false,
                    bool chained = true) {
    Element& p = add(kind_polyline);
    set_vertex_count(p, static_cast<uint16_t>(vertices.size() | (wide ? wide_vertices_bit : 0)));
    set_flag(p, flag_chained, chained);
    set_flag(p, flag_op, true);
    set_plane_index(p, 4);
    set_layer_word(p, 0x8000 | 17);
    set_name_index(p, 3);
    set_top_or_depth(p, 2.5f);
    set_elem_clear(p, 7.0f);
    set_start_point(p, start);
    for (const Point3& v : vertices) EXPECT_TRUE(element_append_node(p, v));
    set_end_point(p, vertices.empty() ? start : vertices.back());
    return &p;
  }
  static void expect_line(const Element* e, const Element& header_of, const Point3& from, const Point3& to) {
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(elem_kind(*e), kind_line);
    EXPECT_EQ(elem_flags(*e), elem_flags(header_of));
    EXPECT_EQ(plane_index(*e), plane_index(header_of));
    EXPECT_EQ(layer_word(*e), layer_word(header_of));
    EXPECT_EQ(name_index(*e), name_index(header_of));
    EXPECT_EQ(top_or_depth(*e), top_or_depth(header_of));
    EXPECT_EQ(elem_clear(*e), elem_clear(header_of));
    EXPECT_EQ(start_point(*e), from);
    EXPECT_EQ(end_point(*e), to);
  }
};

TEST_F(BreakPolylines, EachVertexBecomesALineInPlace) {
  Element* before = &add(kind_point);
  Element* p = polyline({0, 0, 1}, {{1, 0, 1}, {1, 1, 2}, {0, 1, 3}});
  Element* wide = polyline({5, 5, 0}, {{6, 5, 0}, {6, 6, 0}}, true, false);
  Element* after = &add(kind_arc);
  const Element p_copy = *p, wide_copy = *wide;
  const int32_t free_before = store_free_memory();

  break_polylines();

  ASSERT_EQ(element_count, 7);
  EXPECT_EQ(element_table[0], before);
  expect_line(element_table[1], p_copy, {0, 0, 1}, {1, 0, 1});
  expect_line(element_table[2], p_copy, {1, 0, 1}, {1, 1, 2});
  expect_line(element_table[3], p_copy, {1, 1, 2}, {0, 1, 3});
  expect_line(element_table[4], wide_copy, {5, 5, 0}, {6, 5, 0});
  expect_line(element_table[5], wide_copy, {6, 5, 0}, {6, 6, 0});
  EXPECT_EQ(element_table[6], after);
  // Both polylines with their node lists are released.
  const int32_t polylines_bytes = 2 * record_size(kind_polyline) + 3 * (4 + 24) + 2 * (4 + 48);
  EXPECT_EQ(store_free_memory(), free_before + polylines_bytes - 5 * record_size(kind_line));
}

TEST_F(BreakPolylines, ThreeDimensionalRunsKeepTheirPolylines) {
  settings.use_3d_shape = 1;
  Element* p = polyline({0, 0, 0}, {{1, 0, 0}, {1, 1, 0}});
  break_polylines();
  EXPECT_EQ(table(), std::vector<Element*>{p});
}

TEST_F(BreakPolylines, APolylineWithoutVerticesIsDropped) {
  Element* first = &add(kind_line);
  polyline({0, 0, 0}, {});
  break_polylines();
  EXPECT_EQ(table(), std::vector<Element*>{first});
}

TEST_F(BreakPolylines, APolylineWhoseLinesCannotAllBeMadeIsDroppedWithThem) {
  Element* short_one = polyline({0, 0, 0}, {{1, 0, 0}, {2, 0, 0}});
  const Element short_copy = *short_one;
  polyline({9, 9, 0}, {{8, 9, 0}, {7, 9, 0}, {6, 9, 0}});
  // Room for two lines: the third of the last polyline is refused with the store's message.
  leave_free(store_memory_reserve + record_size(kind_line));
  reporter.stop_at_message = false;

  break_polylines();

  // The dropped polyline gave its room back, so the earlier one is broken as usual.
  ASSERT_EQ(element_count, 2);
  expect_line(element_table[0], short_copy, {0, 0, 0}, {1, 0, 0});
  expect_line(element_table[1], short_copy, {1, 0, 0}, {2, 0, 0});
  EXPECT_EQ(reporter.bells(), 1);
}

} // namespace
} // namespace translator
