/*
 * Pins the order and joins that sort_elements produces, and the rules of the steps beneath it: the
 * layer sort, the search for the next element and the test that carries an element into a plane.
 * Drawings are built element by element, sorted, and often read back through describe() as one
 * string. The search and the in-plane test are called after mark_for_plane has set the marks of
 * the range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "translator/geometry/chaining.h"
#include "translator/geometry/drawing_fixture_test.h"
#include "translator/geometry/find_next_element.h"
#include "translator/geometry/in_plane.h"
#include "translator/geometry/sort_elements.h"
#include "translator/geometry/sort_layers.h"

namespace translator::testing {
namespace {

class SortTest : public DrawingTest {
protected:
  // store_reset releases the plane table as well, so it has to be made again before planes are
  // used. The settings return to their defaults so that one case cannot influence the next.
  void fresh_drawing() {
    store_reset();
    init_plane_table();
    settings = ConversionSettings{};
  }
  std::vector<Element*> table() const {
    // Copies the pointers in use, so that a result can be compared by identity and not by
    // coordinates.
    return {element_table.begin(), element_table.begin() + element_count};
  }
};

TEST_F(SortTest, LayerSortUsesItsGapsAndNeverSwapsEqualKeysDirectly) {
  // Gap 2 carries the 0 past the first 1, which then lies behind the second: the gap order,
  // not a stable order.
  Element* a1 = &line({0, 0, 0}, {1, 0, 0}, 1);
  Element* b1 = &line({0, 0, 0}, {1, 0, 0}, 1);
  Element* z = &line({0, 0, 0}, {1, 0, 0}, 0);
  Element* c2 = &line({0, 0, 0}, {1, 0, 0}, 2);
  Element* d2 = &line({0, 0, 0}, {1, 0, 0}, 2);
  sort_layers();
  // The layers start as 1, 1, 0, 2, 2. Exchanging places 0 and 2 puts z first and a1 behind b1,
  // while c2 and d2 keep their order.
  EXPECT_EQ(table(), (std::vector<Element*>{z, b1, a1, c2, d2}));
}

TEST_F(SortTest, LayerSortOfTwoElementsMakesNoPass) {
  Element* high = &line({0, 0, 0}, {1, 0, 0}, 5);
  Element* low = &line({1, 0, 0}, {2, 0, 0}, 3);
  sort_layers();
  EXPECT_EQ(table(), (std::vector<Element*>{high, low}));
  // Layer 5 stays in front of layer 3, so each line forms a group of its own and the shared point
  // (1,0) joins nothing.
  sort_elements(); // two groups; the lines meet but never join
  EXPECT_EQ(table(), (std::vector<Element*>{high, low}));
  EXPECT_EQ(describe(), "L(0,0>1,0) L(1,0>2,0)");
}

TEST_F(SortTest, LayerSortOrdersManyKeys) {
  // The fixed seed gives the same layers on each run; 300 lines over 9 layers make many equal
  // keys.
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) line({0, 0, 0}, {1, 0, 0}, static_cast<int>(random() % 9));
  sort_layers();
  for (int i = 1; i < element_count; ++i) {
    // Checks the order of the keys alone, since equal ones may change places.
    ASSERT_LE(layer_index(*element_table[i - 1]), layer_index(*element_table[i])) << "at " << i;
  }
}

TEST_F(SortTest, ChainsSmallDrawings) {
  // In the wanted strings a leading + marks an element chained to the one before it, and the sign
  // after A is the arc's direction, + being counter-clockwise.
  const struct {
    const char* name;
    std::function<void()> build;
    std::string want;
  } cases[] = {
      {"lines 0.0009 apart chain",
       [&] {
         line({0, 0, 0}, {1, 0, 0});
         // The gap is bridged by the chained bit alone: the start stays at 1.0009 and is not moved
         // onto the end before it.
         line({1.0009, 0, 0}, {2, 0, 0});
       },
       "L(0,0>1,0) +L(1.0009,0>2,0)"},
      {"lines 0.0011 apart stay two contours",
       [&] {
         line({0, 0, 0}, {1, 0, 0});
         line({1.0011, 0, 0}, {2, 0, 0});
       },
       "L(0,0>1,0) L(1.0011,0>2,0)"},
      {"clockwise square turns counter-clockwise, the last line first",
       [&] {
         // Up, right, down, left is clockwise. Reversing the contour turns both the order and each
         // line, so the last line, drawn from (1,0) to (0,0), now leads from (0,0) to (1,0).
         line({0, 0, 0}, {0, 1, 0});
         line({0, 1, 0}, {1, 1, 0});
         line({1, 1, 0}, {1, 0, 0});
         line({1, 0, 0}, {0, 0, 0});
       },
       "L(0,0>1,0) +L(1,0>1,1) +L(1,1>0,1) +L(0,1>0,0)"},
      {"a line meeting nothing stays after the contours of its group",
       [&] {
         // First in the table but touching nothing, this line ends up behind the square and still
         // ahead of layer 1.
         line({5, 5, 0}, {6, 5, 0});
         line({0, 0, 0}, {1, 0, 0});
         line({1, 0, 0}, {1, 1, 0});
         line({1, 1, 0}, {1, 0, 0}, 1); // another layer: never joins group 0
         line({1, 1, 0}, {0, 1, 0});
         line({0, 1, 0}, {0, 0, 0});
       },
       "L(0,0>1,0) +L(1,0>1,1) +L(1,1>0,1) +L(0,1>0,0) L(5,5>6,5) L(1,1>1,0)"},
      {"elements of different names never join",
       [&] {
         // The ends meet at (1,0) and (2,0), but always between an A and a B; the two A lines do
         // not touch each other.
         name(line({0, 0, 0}, {1, 0, 0}), "A");
         name(line({1, 0, 0}, {2, 0, 0}), "B");
         name(line({2, 0, 0}, {3, 0, 0}), "A");
       },
       "L(0,0>1,0) L(1,0>2,0) L(2,0>3,0)"},
      {"same names chain around others",
       [&] {
         name(line({0, 0, 0}, {1, 0, 0}), "A");
         // Lies between the two A lines in the table and is moved behind them once they join.
         name(line({5, 0, 0}, {6, 0, 0}), "B");
         name(line({1, 0, 0}, {2, 0, 0}), "A");
       },
       "L(0,0>1,0) +L(1,0>2,0) L(5,0>6,0)"},
      {"an open contour meeting only its start is reversed and continued",
       [&] {
         line({0, 0, 0}, {1, 0, 0});
         line({1, 0, 0}, {2, 0, 0});
         // The first two lines run from (0,0) to (2,0), and this one touches their start. Turning
         // them round makes (0,0) the open end, where this line joins after being reversed itself.
         line({-1, 0, 0}, {0, 0, 0});
       },
       "L(2,0>1,0) +L(1,0>0,0) +L(0,0>-1,0)"},
      {"clockwise circle of two arcs turns counter-clockwise",
       [&] {
         arc({0, 0, 0}, 1, 0, pi, -1);
         // Both arcs are reversed and change places, so the second one, now running from (1,0) to
         // (-1,0), comes first.
         arc({0, 0, 0}, 1, pi, 0, -1);
       },
       "A+(1,0>-1,0) +A+(-1,0>1,0)"},
      {"arcs start the contour; lines met backwards are reversed",
       [&] {
         line({2, 2, 0}, {0, 2, 0});
         line({2, 0, 0}, {0, 0, 0});
         // Third in the table, yet it leads because it is an arc. From its end (0,0) the line
         // drawn from (2,0) is met at its end and reversed; the line from (2,2) is met at its
         // start and kept.
         arc({0, 1, 0}, 1, pi / 2, 3 * pi / 2, 1);
         arc({2, 1, 0}, 1, -pi / 2, pi / 2, 1);
       },
       "A+(0,2>0,0) +L(0,0>2,0) +A+(2,0>2,2) +L(2,2>0,2)"},
      {"arc contours first; the nearest element leads the next contour",
       [&] {
         line({0, 0, 0}, {1, 0, 0});
         line({1, 0, 0}, {1, 1, 0});
         line({1, 1, 0}, {0, 1, 0});
         line({0, 1, 0}, {0, 0, 0});
         // The arcs close at (11,0). The nearest corner of the square is (1,0), 10 away, so the
         // square begins with the line that starts there instead of the first one drawn.
         arc({10, 0, 0}, 1, 0, pi, 1);
         arc({10, 0, 0}, 1, pi, 0, 1);
       },
       "A+(11,0>9,0) +A+(9,0>11,0) L(1,0>1,1) +L(1,1>0,1) +L(0,1>0,0) +L(0,0>1,0)"},
      {"points and polylines take no part",
       [&] {
         // The point and the polyline both touch the place where the lines join, but they neither
         // chain nor block the join. They finish behind the lines, the polyline before the point.
         point({1, 0, 0});
         line({0, 0, 0}, {1, 0, 0});
         curve(kind_polyline, {1, 0, 0}, {3, 0, 0});
         line({1, 0, 0}, {2, 0, 0});
       },
       "L(0,0>1,0) +L(1,0>2,0) Y(1,0>3,0) P(1,0)"},
      {"a nearly closed line contour is snapped at its first line",
       [&] {
         // The contour closes at (0,0), 0.0004 from this start, and it is this start that moves;
         // the last line keeps its end.
         line({0.0004, 0, 0}, {1, 0, 0});
         line({1, 0, 0}, {1, 1, 0});
         line({1, 1, 0}, {0, 0, 0});
       },
       "L(0,0>1,0) +L(1,0>1,1) +L(1,1>0,0)"},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    c.build();
    sort_elements();
    EXPECT_EQ(describe(), c.want) << c.name;
  }
}

// The triangle lies in the plane x = z, whose normal is parallel to no built-in one. Without
// use_3d_shape no plane is made and nothing chains; with it the lines are carried into a new
// automatic plane.
TEST_F(SortTest, LinesOffThePlanesChainInAPlaneMadeFromThemInThreeDRuns) {
  for (const int three_d : {0, 1}) {
    fresh_drawing();
    settings.use_3d_shape = static_cast<int16_t>(three_d);
    line({0, 0, 0}, {1, 0, 1});
    line({1, 0, 1}, {1, 1, 1});
    line({1, 1, 1}, {0, 0, 0});
    sort_elements();
    int chained = 0;
    for (int i = 0; i < element_count; ++i) chained += has_flag(*element_table[i], flag_chained) ? 1 : 0;
    if (three_d == 0) {
      EXPECT_EQ(chained, 0);
      EXPECT_EQ(plane_count(), 3);
      continue;
    }
    ASSERT_EQ(plane_count(), 4);
    EXPECT_EQ(plane_name(*plane_record(3)), "AUTO1");
    // A contour of three lines has two chained elements, as the first one carries no bit.
    EXPECT_EQ(chained, 2);
    for (int i = 0; i < element_count; ++i) {
      const Element& e = *element_table[i];
      EXPECT_EQ(plane_index(e), 3) << i;
      // In coordinates of the new plane a line lying in it has the same z at both ends.
      EXPECT_NEAR(start_point(e).z, end_point(e).z, 1e-12) << i;
      if (i > 0) {
        // Ends that met in the base plane must still meet after being carried over.
        EXPECT_NEAR(distance3(end_point(*element_table[i - 1]), start_point(e)), 0.0, 1e-12) << i;
      }
    }
  }
}

TEST_F(SortTest, FindNextElementRules) {
  const Point3 at{0, 0, 0};
  // Each case looks from (0,0,0) in plane 0 and gives the expected index and which end of the
  // element was met.
  const struct {
    const char* name;
    std::function<void()> build;
    int index;
    int match;
  } cases[] = {
      {"first end within tolerance ends the search",
       [&] {
         // Its end is 0.0008 away, which is near enough to stop the search, so the second line is
         // not taken although it starts exactly at the point.
         line({3, 3, 0}, {0.0008, 0, 0});
         line({0, 0, 0}, {1, 0, 0});
       },
       0, match_end_meets},
      {"nearest start",
       [&] {
         line({0.5, 0, 0}, {2, 0, 0});
         line({0.3, 0, 0}, {2, 0, 0});
       },
       1, match_start},
      {"nearest end",
       [&] {
         line({0.5, 0, 0}, {2, 0, 0});
         line({2, 0, 0}, {0, 0.3, 0});
       },
       1, match_end},
      {"a tie keeps the earlier element",
       [&] {
         // This end and the next line's start are both 0.5 away; an equal distance does not
         // replace what was found before.
         line({2, 0, 0}, {0.5, 0, 0});
         line({0, 0.5, 0}, {2, 0, 0});
       },
       0, match_end},
      {"a start wins over its own end at equal distance",
       [&] { line({0.5, 0, 0}, {-0.5, 0, 0}); },
       0, match_start},
      {"points are passed over",
       [&] {
         point({0, 0, 0});
         line({0.5, 0, 0}, {2, 0, 0});
       },
       1, match_start},
      {"lines off the plane are passed over",
       [&] {
         line({0, 0, 0}, {0, 0, 1});
         line({0.5, 0, 0}, {2, 0, 0});
       },
       1, match_start},
      {"nothing to find", [&] { point({0, 0, 0}); }, -1, match_start},
      {"a million away or more is never found", [&] { line({1.0e6, 0, 0}, {2.0e6, 0, 0}); }, -1, match_start},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    c.build();
    mark_for_plane(0, element_count - 1, 0);
    const NextElement found = find_next_element(0, 0, element_count - 1, at);
    EXPECT_EQ(found.index, c.index) << c.name;
    // When nothing is found the match has no meaning, so it is not compared.
    if (c.index >= 0) {
      EXPECT_EQ(found.match, c.match) << c.name;
    }
  }
}

TEST_F(SortTest, SearchBoxStartsAtTheOrigin) {
  // Far from the origin the first box holds nothing until a point of the range lies in it.
  line({2.0e6, 0.5, 0}, {3.0e6, 0, 0});
  mark_for_plane(0, 0, 0);
  // The line starts just 0.5 from the point asked for, a distance that is found without trouble
  // near the origin, yet the answer here is -1.
  EXPECT_EQ(find_next_element(0, 0, 0, {2.0e6, 0, 0}).index, -1);
}

TEST_F(SortTest, InPlaneTestCarriesElementsIntoThePlane) {
  // Plane 1 maps local (a, b, c) to base (c, a, b): this line lies flat in plane 0.
  Element& flat = line({1, 0, 5}, {2, 0, 7});
  set_plane_index(flat, 1);
  Element& upright = line({0, 0, 0}, {0, 0, 1});
  PlaneTransform flipped;
  // This plane faces the other way: y and the normal are negated, so a turn that is
  // counter-clockwise in it is clockwise in plane 0.
  flipped.rows = {Point3{1, 0, 0}, Point3{0, -1, 0}, Point3{0, 0, -1}};
  const int below = find_or_add_plane("BELOW", flipped, false);
  ASSERT_EQ(below, 3);
  Element& turned = arc({1, 2, 3}, 1, 0, pi / 2, 1);
  set_plane_index(turned, static_cast<int16_t>(below));
  Element& ellipse = curve(kind_ellipse, {1, 1, 0}, {2, 2, 0});
  set_center_point(ellipse, {0, 0, 0});
  set_axis_angle(ellipse, 0.5);
  set_plane_index(ellipse, static_cast<int16_t>(below));
  // Both ends of this half circle lie on the x axis, within plane 0, while the arc itself rises
  // out of it; the end points alone would not show that.
  Element& standing = arc({0, 0, 0}, 1, 0, pi, 1);
  set_plane_index(standing, 2);
  Element& dot = point({0, 0, 0});

  mark_for_plane(0, element_count - 1, 0);
  // Index 5 is the point, which gets no mark because it takes no part; the others carry 2 until
  // they are found to lie in the plane.
  for (int i = 0; i < element_count; ++i) EXPECT_EQ(sort_marks(*element_table[i]), i == 5 ? 0 : 2) << i;

  EXPECT_TRUE(element_in_plane(flat, 0));
  EXPECT_EQ(plane_index(flat), 0);
  EXPECT_EQ(sort_marks(flat), 1);
  // The element itself is rewritten: local (1,0,5) becomes (5,1,0), and the plane index and mark
  // change with it.
  EXPECT_EQ(start_point(flat), (Point3{5, 1, 0}));
  EXPECT_EQ(end_point(flat), (Point3{7, 2, 0}));

  EXPECT_FALSE(element_in_plane(upright, 0));
  // A failed test leaves the element as it was, its mark and coordinates included.
  EXPECT_EQ(sort_marks(upright), 2);
  EXPECT_EQ(end_point(upright), (Point3{0, 0, 1}));

  EXPECT_TRUE(element_in_plane(turned, 0));
  EXPECT_EQ(plane_index(turned), 0);
  EXPECT_EQ(direction(turned), -1);
  EXPECT_EQ(center_point(turned), (Point3{1, -2, -3}));
  EXPECT_NEAR(end_point(turned).x, 1, 1e-12);
  // The arc ends at local (1,3,3), and negating y and z brings that to (1,-3,-3).
  EXPECT_NEAR(end_point(turned).y, -3, 1e-12);

  EXPECT_TRUE(element_in_plane(ellipse, 0));
  EXPECT_EQ(direction(ellipse), -1);
  // Negating y turns the angle 0.5 into -0.5, which is then brought into the range of one full
  // turn.
  EXPECT_NEAR(axis_angle(ellipse), two_pi - 0.5, 1e-12);

  EXPECT_FALSE(element_in_plane(standing, 0));
  EXPECT_EQ(plane_index(standing), 2);
  EXPECT_FALSE(element_in_plane(dot, 0));
}

} // namespace
} // namespace translator::testing
