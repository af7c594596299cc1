/*
 * Runs the three contour repairs, close_and_snap, close_corners and bridge_mesh_lines, on small
 * drawings built in the global element table and compares what is left there. Table-driven tests
 * pass their cases to run_cases, which resets the globals, builds one drawing, applies the repair
 * and compares the text from describe() with the wanted text. Fields that the text does not show,
 * such as header values, polyline vertices and failure results, have tests of their own that read
 * the elements directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "translator/geometry/bridge_mesh_lines.h"
#include "translator/geometry/close_and_snap.h"
#include "translator/geometry/close_corners.h"
#include "translator/geometry/drawing_fixture_test.h"

namespace translator::testing {
namespace {

class RepairTest : public DrawingTest {
protected:
  // The store, the plane table and the settings are globals, and gtest sets the fixture up once
  // per test, not once per case. Without this reset a case would inherit the elements and
  // tolerances of the case before it.
  void fresh_drawing() {
    store_reset();
    init_plane_table();
    settings = ConversionSettings{};
  }
  // Returns its argument so that it can wrap the call that builds an element.
  static Element& chained(Element& e) {
    set_flag(e, flag_chained, true);
    return e;
  }
  struct Case {
    const char* name;
    std::function<void()> build;
    // Elements in table order: a kind letter, for arcs the sign of the direction, then start>end.
    // A leading + marks a chained element, so "+A+" is a chained arc of direction 1.
    std::string want;
  };
  void run_cases(const std::vector<Case>& cases, const std::function<void()>& step) {
    for (const auto& c : cases) {
      fresh_drawing();
      c.build();
      step();
      // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; the name tells
      // which one failed.
      EXPECT_EQ(describe(), c.want) << c.name;
    }
  }
};

TEST_F(RepairTest, CloseAndSnap) {
  run_cases(
      {
          {"arc ends 0.0005 apart become a full circle",
           [&] { arc({0, 0, 0}, 1, 0.0005, two_pi, 1); }, "C(1,0.0005>1,0.0005)"},
          {"arc ends 0.002 apart stay an arc", [&] { arc({0, 0, 0}, 1, 0.002, two_pi, 1); },
           "A+(0.999998,0.002>1,0)"},
          {"a line starts where the line before ends",
           [&] {
             // The gap is 0.0008, and the later line gives way: its start moves from 1.0008 to 1
             // while the end before it stays.
             line({0, 0, 0}, {1, 0, 0});
             line({1.0008, 0, 0}, {2, 0, 0});
           },
           "L(0,0>1,0) L(1,0>2,0)"},
          {"a line after an arc starts at the arc's end",
           [&] {
             arc({0, 0, 0}, 1, 0, pi / 2, 1);
             line({0.0007, 1, 0}, {0, 2, 0});
           },
           "A+(1,0>0,1) L(0,1>0,2)"},
          {"a line before an arc ends at the arc's start",
           [&] {
             // Here the earlier element gives way, because a line yields to an arc on either side:
             // its end moves from 1.0007 to the arc's start at 1.
             line({2, 0, 0}, {1.0007, 0, 0});
             arc({0, 0, 0}, 1, 0, pi / 2, 1);
           },
           "L(2,0>1,0) A+(1,0>0,1)"},
          {"two arcs keep their ends",
           [&] {
             arc({0, 0, 0}, 1, 0, pi / 2, 1);
             arc({0, 1.0006, 0}, 1, -pi / 2, 0, 1);
           },
           "A+(1,0>0,1) A+(0,0.0006>1,1.0006)"},
          {"lines of different layers keep their ends",
           [&] {
             // The same 0.0008 gap as in the case that snaps; only the layer of the second line
             // differs.
             line({0, 0, 0}, {1, 0, 0});
             line({1.0008, 0, 0}, {2, 0, 0}, 1);
           },
           "L(0,0>1,0) L(1.0008,0>2,0)"},
          {"lines farther apart than the tolerance keep their ends",
           [&] {
             line({0, 0, 0}, {1, 0, 0});
             line({1.0012, 0, 0}, {2, 0, 0});
           },
           "L(0,0>1,0) L(1.0012,0>2,0)"},
          {"nothing snaps to a point",
           [&] {
             line({0, 0, 0}, {1, 0, 0});
             point({1.0005, 0, 0});
           },
           "L(0,0>1,0) P(1.0005,0)"},
          {"nothing snaps after or before a full circle",
           [&] {
             // Both gaps are 0.0005, small enough to snap, so only the circle kind keeps the two
             // lines as they are.
             line({2, 0, 0}, {1.0005, 0, 0});
             set_elem_kind(arc({0, 0, 0}, 1, 0, two_pi, 1), kind_circle);
             line({1.0005, 0, 0}, {2, 0, 0});
           },
           "L(2,0>1.0005,0) C(1,0>1,0) L(1.0005,0>2,0)"},
          {"an arc closed in the same walk is still an arc for the element before",
           [&] {
             // Unlike the stored circle above, this element is still an arc when the walk begins.
             // The line's end therefore snaps to (1,0) although the same call turns the arc into a
             // circle.
             line({2, 0, 0}, {1.0005, 0, 0});
             arc({0, 0, 0}, 1, 0, two_pi, 1);
           },
           "L(2,0>1,0) C(1,0>1,0)"},
      },
      [] { close_and_snap(); });
}

// A polyline holds its end twice, as the end point and as its last vertex. The arc starts at 2 -
// 1.0004 = 0.9996, and both copies must move there together.
TEST_F(RepairTest, SnappedPolylineEndMovesItsLastVertex) {
  Element& poly = curve(kind_polyline, {0, 0, 0}, {1, 0, 0});
  set_vertex_count(poly, 1);
  ASSERT_TRUE(element_append_node(poly, {1, 0, 0}));
  arc({2, 0, 0}, 1.0004, pi, 3 * pi / 2, 1);
  close_and_snap();
  EXPECT_NEAR(end_point(poly).x, 0.9996, 1e-12);
  EXPECT_EQ(node_point(poly, 0), end_point(poly));
}

TEST_F(RepairTest, CloseCorners) {
  run_cases(
      {
          {"two arcs of one circle join without an inserted element",
           [&] {
             // With equal centres and radii there is no crossing to compute, so the first arc's
             // end simply takes over the second arc's start.
             arc({0, 0, 0}, 1, 0, pi / 2, 1);
             chained(arc({0, 0, 0}, 1, pi / 2 + 0.0004, pi, 1));
             // The table's last element never joins a contour, so a trailing point is needed for
             // the chained arc before it to count.
             point({5, 5, 0});
           },
           "A+(1,0>-0.0004,1) +A+(-0.0004,1>-1,0) P(5,5)"},
          {"two arcs meet where their circles cross",
           [&] {
             Element& a = arc({0, 0, 0}, 1, -pi / 2, pi / 2, 1);
             // Moves the end 0.0004 off the circle to open a gap. The circles cross at (0,1) and
             // (1,0), and the corner must land on the crossing beside the gap.
             set_end_point(a, {0.0004, 1, 0});
             chained(arc({1, 1, 0}, 1, pi, 3 * pi / 2, 1));
             point({5, 5, 0});
           },
           "A+(0,-1>0,1) +A+(0,1>1,0) P(5,5)"},
          {"a clockwise arc takes the other crossing",
           [&] {
             // Direction -1 flips the sign of the angle offset, so (0,1), the first candidate in
             // the case above, is now the second one and has to be chosen by the distance rules.
             Element& a = arc({0, 0, 0}, 1, 3 * pi / 2, pi / 2, -1);
             set_end_point(a, {0.0004, 1, 0});
             chained(arc({1, 1, 0}, 1, pi, 3 * pi / 2, 1));
             point({5, 5, 0});
           },
           "A-(0,-1>0,1) +A+(0,1>1,0) P(5,5)"},
          {"the crossing next to the smaller arc's start wins when it lies just off that arc",
           [&] {
             // From radii 2 and 1 and centre distance 2: cos theta = (4 + 4 - 1) / (2 * 2 * 2) =
             // 7/8.
             const double theta = std::acos(7.0 / 8.0); // the circles cross at angles -+theta of A
             const double crossing_on_b = std::atan2(-2 * std::sin(theta), 2 * std::cos(theta) - 2) + two_pi;
             arc({0, 0, 0}, 2, -pi / 2, -theta, 1);
             // B starts 0.0003 radians past the crossing. The crossing is that near to B's start,
             // well within half of B's radius and nearer than B's other end, so it is taken.
             chained(arc({2, 0, 0}, 1, crossing_on_b + 0.0003, crossing_on_b + 1, 1));
             point({5, 5, 0});
           },
           "A+(0,-2>1.75,-0.968246) +A+(1.75,-0.968246>2.67968,-0.733513) P(5,5)"},
          {"two arcs whose circles do not meet get a line",
           [&] {
             arc({0, 0, 0}, 1, 0, pi / 2, 1);
             Element& b = chained(arc({0, 3, 0}, 1, pi, 3 * pi / 2, 1));
             // The centres are 3 apart and the radii add up to 2, so there is no crossing. The
             // start is moved by hand to within 0.0005 of the first arc's end, as otherwise the
             // gap would be too wide to close.
             set_start_point(b, {0.0005, 1, 0});
             point({5, 5, 0});
           },
           "A+(1,0>0,1) +L(0,1>0.0005,1) +A+(0.0005,1>0,2) P(5,5)"},
          {"ellipses get a line, the closing pair too",
           [&] {
             // The gaps are 0.0005 between the two curves and 0.0003 from the last end back to the
             // first start, so each gets its own line.
             curve(kind_ellipse, {0, 0, 0}, {1, 0, 0});
             chained(curve(kind_spline, {1.0005, 0, 0}, {0, 0.0003, 0}));
             point({5, 5, 0});
           },
           "E(0,0>1,0) +L(1,0>1.0005,0) +S(1.0005,0>0,0.0003) +L(0,0.0003>0,0) P(5,5)"},
          {"a gap of exactly 0.00005 is left alone",
           [&] {
             // The lower bound is exclusive: a gap must be greater than 0.00005 to be closed.
             curve(kind_ellipse, {1, 0, 0}, {0, 0, 0});
             chained(curve(kind_ellipse, {0.00005, 0, 0}, {1, 0, 0}));
             point({5, 5, 0});
           },
           "E(1,0>0,0) +E(5e-05,0>1,0) P(5,5)"},
          {"a gap above the tolerance is left alone",
           [&] {
             curve(kind_ellipse, {1, 0, 0}, {0, 0, 0});
             chained(curve(kind_ellipse, {0.0011, 0, 0}, {1, 0, 0}));
             point({5, 5, 0});
           },
           "E(1,0>0,0) +E(0.0011,0>1,0) P(5,5)"},
          {"the last element of the table joins no contour",
           [&] {
             // The gap of 0.0005 would be closed if another element followed; here the chained
             // ellipse is itself the last of the table.
             curve(kind_ellipse, {1, 0, 0}, {0, 0, 0});
             chained(curve(kind_ellipse, {0.0005, 0, 0}, {1, 0, 0}));
           },
           "E(1,0>0,0) +E(0.0005,0>1,0)"},
          {"elements not chained are no contour",
           [&] {
             curve(kind_ellipse, {1, 0, 0}, {0, 0, 0});
             curve(kind_ellipse, {0.0005, 0, 0}, {1, 0, 0});
             point({5, 5, 0});
           },
           "E(1,0>0,0) E(0.0005,0>1,0) P(5,5)"},
      },
      [] { close_corners(); });
}

// The new line starts as a copy of the header of the element before it, then gets its own kind and
// the chained flag. The first ellipse is not chained, so that flag in the result comes from the
// insertion.
TEST_F(RepairTest, InsertedCornerLineCopiesTheHeaderOfTheElementBefore) {
  Element& a = curve(kind_ellipse, {1, 0, 0}, {0, 0, 0}, 7);
  set_plane_index(a, 2);
  set_top_or_depth(a, 1.5f);
  set_elem_clear(a, 2.5f);
  set_flag(a, flag_own_depth, true);
  name(a, "RIM");
  chained(curve(kind_ellipse, {0.0005, 0, 0}, {1, 0, 0}, 7));
  point({5, 5, 0});
  close_corners();
  // Two ellipses, the point and one line: the closing pair already meets at (1,0) and adds
  // nothing.
  ASSERT_EQ(element_count, 4);
  const Element& l = *element_table[1];
  EXPECT_EQ(elem_kind(l), kind_line);
  EXPECT_EQ(elem_flags(l), flag_own_depth | flag_chained);
  EXPECT_EQ(plane_index(l), 2);
  EXPECT_EQ(layer_index(l), 7);
  EXPECT_EQ(name_index(l), name_index(a));
  EXPECT_EQ(top_or_depth(l), 1.5f);
  EXPECT_EQ(elem_clear(l), 2.5f);
}

TEST_F(RepairTest, CornerLineThatCannotBeMadeEndsTheProgram) {
  curve(kind_ellipse, {1, 0, 0}, {0, 0, 0});
  chained(curve(kind_ellipse, {0.0005, 0, 0}, {1, 0, 0}));
  point({5, 5, 0});
  leave_free(1000);
  reporter.stop_at_message = false;
  try {
    close_corners();
    // Reached only if close_corners returns normally; the expected way out is the FatalEnd
    // exception.
    ADD_FAILURE() << "close_corners went on without its corner line";
  } catch (const FatalEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
}

TEST_F(RepairTest, BridgeMeshLines) {
  const auto mesh = [&] {
    settings.mesh_connect_dist = 1.5;
    // The lines all run left to right, 1 apart. From (10,0) the next start is about 10 away but
    // the next end only 1, within 1.5, so the second line is reversed, and likewise the fourth.
    line({0, 0, 0}, {10, 0, 0});
    line({0, 1, 0}, {10, 1, 0});
    line({0, 2, 0}, {10, 2, 0});
    line({0, 3, 0}, {10, 3, 0});
  };
  run_cases(
      {
          {"a zig-zag mesh is bridged by reversing every second line", mesh,
           "L(0,0>10,0) +L(10,0>10,1) +L(10,1>0,1) +L(0,1>0,2) +L(0,2>10,2) +L(10,2>10,3) +L(10,3>0,3)"},
          {"no bridging with the default mesh distance",
           [&] {
             line({0, 0, 0}, {10, 0, 0});
             line({10, 1, 0}, {0, 1, 0});
           },
           "L(0,0>10,0) L(10,1>0,1)"},
          {"lines within the tolerance need no bridge",
           [&] {
             settings.mesh_connect_dist = 1.5;
             line({0, 0, 0}, {10, 0, 0});
             line({10.0005, 0, 0}, {20, 0, 0});
           },
           "L(0,0>10,0) L(10.0005,0>20,0)"},
          {"lines too far apart, of other layers or kinds are not bridged",
           [&] {
             // Each neighbour fails for one reason: the second line is too far away, the third is
             // 1 away but on another layer, and the arc's ends are about 1.41 from (0,6) but it is
             // not a line.
             settings.mesh_connect_dist = 1.5;
             line({0, 0, 0}, {10, 0, 0});
             line({0, 5, 0}, {10, 5, 0});
             line({10, 6, 0}, {0, 6, 0}, 1);
             arc({0, 7, 0}, 1, 0, pi, 1, 1);
           },
           "L(0,0>10,0) L(0,5>10,5) L(10,6>0,6) A+(1,7>-1,7)"},
          {"a negative tolerance bridges each gap once",
           [&] {
             settings.mesh_connect_dist = 1.5;
             // With -1 even the zero gap between a bridge and its neighbour exceeds the tolerance,
             // so the walk must not go on bridging around its own bridges.
             settings.connect_tolerance = -1.0;
             line({0, 0, 0}, {10, 0, 0});
             line({10, 1, 0}, {0, 1, 0});
           },
           "L(0,0>10,0) +L(10,0>10,1) +L(10,1>0,1)"},
          {"an end that is not a number is not bridged",
           [&] {
             settings.mesh_connect_dist = 1.5;
             line({0, 0, 0}, {10, 0, 0});
             line({0, 1, 0}, {std::nan(""), 1, 0});
           },
           "L(0,0>10,0) L(0,1>nan,1)"},
          {"a line with both ends at infinity is not bridged",
           [&] {
             // The limit is infinite too, so comparing the distance with it is not enough to rule
             // this line out.
             settings.mesh_connect_dist = HUGE_VAL;
             line({0, 0, 0}, {10, 0, 0});
             line({HUGE_VAL, 1, 0}, {-HUGE_VAL, 1, 0});
           },
           "L(0,0>10,0) L(inf,1>-inf,1)"},
      },
      [] { EXPECT_TRUE(bridge_mesh_lines()); });
}

TEST_F(RepairTest, BridgeCopiesTheFirstLinesFields) {
  settings.mesh_connect_dist = 1.5;
  Element& l = line({0, 0, 0}, {10, 0, 0}, 4);
  set_plane_index(l, 1);
  set_top_or_depth(l, 3.0f);
  set_elem_clear(l, 4.0f);
  set_elem_flags(l, flag_is_hole | flag_own_depth | flag_op);
  set_sort_marks(l, 1);
  name(l, "MESH");
  line({10, 1, 0}, {0, 1, 0}, 4);
  ASSERT_TRUE(bridge_mesh_lines());
  const Element& b = *element_table[1];
  // The bridge keeps the hole and own-depth flags, gains chained and does not take over flag_op.
  EXPECT_EQ(elem_flags(b), flag_is_hole | flag_own_depth | flag_chained | (1 << 1));
  EXPECT_EQ(layer_index(b), 4);
  EXPECT_EQ(plane_index(b), 1);
  EXPECT_EQ(top_or_depth(b), 3.0f);
  EXPECT_EQ(elem_clear(b), 4.0f);
  EXPECT_EQ(name_index(b), name_index(l));
}

// Unlike close_corners, which ends the program, this step reports the failure by returning false,
// and the table still holds just the two original lines.
TEST_F(RepairTest, BridgeThatCannotBeMadeFailsTheStep) {
  settings.mesh_connect_dist = 1.5;
  line({0, 0, 0}, {10, 0, 0});
  line({10, 1, 0}, {0, 1, 0});
  leave_free(1000);
  reporter.stop_at_message = false;
  EXPECT_FALSE(bridge_mesh_lines());
  EXPECT_EQ(element_count, 2);
}

} // namespace
} // namespace translator::testing
