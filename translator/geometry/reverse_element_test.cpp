/*
 * Checks that reversal changes what each kind needs and nothing more, first on single elements,
 * then on a whole contour. Elements are made through the drawing fixture, and reversal addresses
 * them by table index, so a loop that builds several drawings resets the store to begin again at
 * index 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "translator/geometry/drawing_fixture_test.h"
#include "translator/geometry/reverse_element.h"

namespace translator::testing {
namespace {

class ReverseTest : public DrawingTest {};

std::vector<Point3> nodes_of(const Element& e) {
  std::vector<Point3> out;
  for (int i = 0; i < node_count(e); ++i) out.push_back(node_point(e, i));
  return out;
}

TEST_F(ReverseTest, EndsAndDirectionsOfSimpleKinds) {
  const Point3 s{1, 2, 3};
  const Point3 t{4, 5, 6};
  const struct {
    uint8_t kind;
    bool swaps;
    int direction_after;
  } cases[] = {
      {kind_line, true, 1},    {kind_arc, true, -1},   {kind_circle, true, -1},
      {kind_ellipse, true, -1}, {kind_helix, false, 1}, {kind_point, false, 1},
  };
  for (const auto& c : cases) {
    store_reset();
    Element& e = add(c.kind);
    set_start_point(e, s);
    set_end_point(e, t);
    set_direction(e, 1);
    if (c.kind == kind_ellipse) set_axis_angle(e, 0.7);
    reverse_element(0);
    EXPECT_EQ(start_point(e), c.swaps ? t : s) << int(c.kind);
    EXPECT_EQ(end_point(e), c.swaps ? s : t) << int(c.kind);
    EXPECT_EQ(direction(e), c.direction_after) << int(c.kind);
    if (c.kind == kind_ellipse) {
      EXPECT_EQ(axis_angle(e), 0.7);
    }
  }
}

TEST_F(ReverseTest, PolylineRunsItsVerticesBackwards) {
  Element& e = add(kind_polyline);
  // The start is held apart from the nodes, so four vertices make three nodes.
  const Point3 v0{0, 0, 0}, v1{1, 0, 0}, v2{1, 1, 0}, v3{2, 1, 5};
  set_start_point(e, v0);
  set_end_point(e, v3);
  set_vertex_count(e, 3);
  for (const Point3& v : {v1, v2, v3}) ASSERT_TRUE(element_append_node(e, v));
  reverse_element(0);
  EXPECT_EQ(start_point(e), v3);
  EXPECT_EQ(end_point(e), v0);
  EXPECT_EQ(nodes_of(e), (std::vector<Point3>{v2, v1, v0}));
  // A second reversal must give back the first state, the ends included.
  reverse_element(0);
  EXPECT_EQ(nodes_of(e), (std::vector<Point3>{v1, v2, v3}));
  EXPECT_EQ(start_point(e), v0);
}

TEST_F(ReverseTest, SplineSwapsTangentsAndTheirBitsAndReversesItsPoints) {
  Element& e = add(kind_spline);
  const Point3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 1, 0};
  set_start_point(e, p0);
  set_end_point(e, p2);
  set_start_tangent(e, {1, 0, 0});
  set_end_tangent(e, {0, 1, 0});
  // Just the start bit is set, so a word left alone or with both bits set would show. The other
  // bits must come through unchanged.
  set_spline_word(e, static_cast<uint16_t>(0x8000 | (3 << 4) | spline_start_tangent_bit));
  for (const Point3& p : {p0, p1, p2}) ASSERT_TRUE(element_append_node(e, p));
  reverse_element(0);
  EXPECT_EQ(start_point(e), p2);
  EXPECT_EQ(end_point(e), p0);
  EXPECT_EQ(start_tangent(e), (Point3{0, -1, 0}));
  EXPECT_EQ(end_tangent(e), (Point3{-1, 0, 0}));
  EXPECT_EQ(spline_word(e), 0x8000 | (3 << 4) | spline_end_tangent_bit); // bit 15 stays
  EXPECT_EQ(nodes_of(e), (std::vector<Point3>{p2, p1, p0}));
}

TEST_F(ReverseTest, ContourSwapsFromTheOutsideInAndKeepsItsChainedBits) {
  // Three elements leave a middle one to be reversed by itself; four are used up in pairs.
  for (const int count : {3, 4}) {
    store_reset();
    std::vector<Element*> made;
    for (int i = 0; i < count; ++i) {
      Element& e = line({double(i), 0, 0}, {double(i + 1), 0, 0});
      // The first element is the unchained one, and after the reversal place 0 must again be the
      // sole unchained place, although another element stands there.
      set_flag(e, flag_chained, i > 0);
      made.push_back(&e);
    }
    reverse_contour(0, count - 1);
    for (int i = 0; i < count; ++i) {
      const Element& e = *element_table[i];
      // Compared by address: the table entries move, not the elements. With three lines, place 0
      // holds the old third line, now running from x = 3 to x = 2.
      EXPECT_EQ(&e, made[count - 1 - i]) << count << " at " << i;
      EXPECT_EQ(has_flag(e, flag_chained), i > 0) << count << " at " << i;
      EXPECT_EQ(start_point(e).x, count - i) << count << " at " << i;
      EXPECT_EQ(end_point(e).x, count - 1 - i) << count << " at " << i;
    }
  }
}

} // namespace
} // namespace translator::testing
