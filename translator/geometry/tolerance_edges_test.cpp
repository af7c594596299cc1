// The repairs and the search for the next element at the edges of their tolerances: a gap
// exactly at a tolerance and the next double above it. Gaps are measured from 0 along x, so the
// coordinate difference is the gap itself, without rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "translator/geometry/close_and_snap.h"
#include "translator/geometry/close_corners.h"
#include "translator/geometry/drawing_fixture_test.h"
#include "translator/geometry/find_next_element.h"
#include "translator/geometry/in_plane.h"

namespace translator::testing {
namespace {

constexpr double tolerance = 0.25; // connect_tolerance of these tests, exact in binary

double just_above(double value) { return std::nextafter(value, 1.0); }

class ToleranceEdges : public DrawingTest {
protected:
  void SetUp() override {
    DrawingTest::SetUp();
    settings.connect_tolerance = tolerance;
  }
  void fresh_drawing() {
    store_reset();
    init_plane_table();
  }
  // An ellipse ending at the origin, then one starting `gap` further along x, chained to it.
  void two_ellipses(double gap) {
    curve(kind_ellipse, {-1, 0, 0}, {0, 0, 0});
    Element& second = curve(kind_ellipse, {gap, 0, 0}, {gap, 1, 0});
    set_flag(second, flag_chained, true);
    point({5, 5, 0}); // the corner step never takes the last element of the table
  }
};

TEST_F(ToleranceEdges, CornersCloseAboveTheSamePointToleranceUpToTheConnectTolerance) {
  const struct {
    const char* name;
    double gap;
    bool closed;
  } cases[] = {
      {"a gap of 0.00005 is the same point", same_point_tolerance, false},
      {"a gap just above 0.00005 is a corner", just_above(same_point_tolerance), true},
      {"a gap equal to the connect tolerance is a corner", tolerance, true},
      {"a gap just above the connect tolerance stays open", just_above(tolerance), false},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    two_ellipses(c.gap);
    const std::string before = describe();
    close_corners();
    EXPECT_EQ(describe() != before, c.closed) << c.name << ": " << describe();
  }
}

TEST_F(ToleranceEdges, SnapReachesExactlyTheConnectTolerance) {
  const struct {
    const char* name;
    double gap;
    std::string want;
  } cases[] = {
      {"a line starting at the tolerance is snapped", tolerance, "L(-1,0>0,0) L(0,0>1,0)"},
      {"a line starting just beyond it keeps its start", just_above(tolerance), "L(-1,0>0,0) L(0.25,0>1,0)"},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    line({-1, 0, 0}, {0, 0, 0});
    line({c.gap, 0, 0}, {1, 0, 0});
    close_and_snap();
    EXPECT_EQ(describe(), c.want) << c.name;
  }
}

TEST_F(ToleranceEdges, AnArcWhoseEndsLieWithinTheToleranceBecomesACircle) {
  const struct {
    const char* name;
    double gap;
    char kind;
  } cases[] = {
      {"ends exactly the tolerance apart", tolerance, 'C'},
      {"ends just beyond it", just_above(tolerance), 'A'},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    Element& a = arc({0, 1, 0}, 1, 0, 0, 1);
    set_start_point(a, {0, 0, 0});
    set_end_point(a, {c.gap, 0, 0});
    close_and_snap();
    EXPECT_EQ(describe()[0], c.kind) << c.name << ": " << describe();
  }
}

TEST_F(ToleranceEdges, TheSearchEndsAtAnEndWithinTheToleranceOnly) {
  const struct {
    const char* name;
    double distance;
    int match;
  } cases[] = {
      {"an end exactly at the tolerance meets the point", tolerance, match_start_meets},
      {"an end just beyond it is only the nearest", just_above(tolerance), match_start},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    line({c.distance, 0, 0}, {3, 0, 0});
    line({0.5, 0, 0}, {3, 1, 0});
    mark_for_plane(0, element_count - 1, 0);
    const NextElement found = find_next_element(0, 0, element_count - 1, {0, 0, 0});
    EXPECT_EQ(found.index, 0) << c.name;
    EXPECT_EQ(found.match, c.match) << c.name;
  }
}

} // namespace
} // namespace translator::testing
