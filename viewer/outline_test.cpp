#include "viewer/outline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace viewer {
namespace {

namespace tr = translator;

// A drawing with the built-in planes, one plane whose normal points down (-z) and one whose
// normal is the world x axis.
ViewDrawing planes_drawing() {
  ViewDrawing d;
  tr::PlaneTransform base;
  tr::PlaneTransform yz;
  yz.rows = {tr::Point3{0, 1, 0}, tr::Point3{0, 0, 1}, tr::Point3{1, 0, 0}};
  tr::PlaneTransform xz;
  xz.rows = {tr::Point3{1, 0, 0}, tr::Point3{0, 0, 1}, tr::Point3{0, -1, 0}};
  tr::PlaneTransform down;
  down.rows = {tr::Point3{1, 0, 0}, tr::Point3{0, -1, 0}, tr::Point3{0, 0, -1}};
  down.origin = {100, 0, 0};
  d.planes = {{0, "XY_PLANE", base}, {1, "YZ_PLANE", yz}, {2, "XZ_PLANE", xz}, {3, "DOWN", down}};
  d.layers = {{1, false, ""}};
  return d;
}

ViewRecord record(uint8_t kind, int16_t plane) {
  ViewRecord r;
  tr::set_elem_kind(r.record, kind);
  tr::set_plane_index(r.record, plane);
  return r;
}

void expect_near(const Point2& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST(Outline, ElementsOnOtherPlanesAreCarriedIntoTheBasePlane) {
  const ViewDrawing d = planes_drawing();
  ViewRecord line = record(tr::kind_line, 1);
  tr::set_start_point(line.record, {0, 0, 0});
  tr::set_end_point(line.record, {1, 2, 3}); // in YZ_PLANE: 1 along y, 2 along z, 3 along x
  const Outline o = record_outline(line, d);
  ASSERT_EQ(o.steps.size(), 2u);
  expect_near(o.steps[1].to, 3, 1, "line end");
  EXPECT_TRUE(o.has_ends);
  EXPECT_NEAR(o.start_angle, std::atan2(1.0, 3.0), 1e-12);
}

TEST(Outline, ArcsOnAPlaneFacingDownTurnTheOtherWay) {
  struct Case {
    int16_t plane;
    int16_t direction;
    bool ccw;          // as seen in the base plane
    double x0, x1;     // start and end x in the base plane
  };
  const Case cases[] = {{0, 1, true, 5, 0}, {0, -1, false, 5, 0}, {3, 1, false, 105, 100}, {3, -1, true, 105, 100}};
  const ViewDrawing d = planes_drawing();
  for (const Case& c : cases) {
    ViewRecord arc = record(tr::kind_arc, c.plane);
    tr::set_center_point(arc.record, {0, 0, 0});
    tr::set_start_point(arc.record, {5, 0, 0});
    tr::set_end_point(arc.record, {0, 5.0 * c.direction, 0});
    tr::set_direction(arc.record, c.direction);
    tr::set_radius(arc.record, 5);
    const Outline o = record_outline(arc, d);
    ASSERT_EQ(o.steps.size(), 2u) << c.plane;
    EXPECT_EQ(o.steps[1].op, StepOp::arc);
    EXPECT_EQ(o.steps[1].ccw, c.ccw) << "plane " << c.plane << " direction " << c.direction;
    EXPECT_FALSE(o.steps[1].large_arc);
    EXPECT_NEAR(o.steps[0].to.x, c.x0, 1e-9);
    EXPECT_NEAR(o.steps[1].to.x, c.x1, 1e-9);
    // Leaving the start at right angles to the radius, the way the arc turns.
    EXPECT_NEAR(std::sin(o.start_angle), c.ccw ? 1.0 : -1.0, 1e-9) << c.plane;
  }
}

TEST(Outline, AnArcOnATiltedPlaneIsFollowedInSteps) {
  const ViewDrawing d = planes_drawing();
  ViewRecord arc = record(tr::kind_arc, 2); // XZ_PLANE: the circle stands upright, seen edge on
  tr::set_center_point(arc.record, {0, 0, 0});
  tr::set_start_point(arc.record, {5, 0, 0});
  tr::set_end_point(arc.record, {-5, 0, 0});
  tr::set_direction(arc.record, 1);
  tr::set_radius(arc.record, 5);
  const Outline o = record_outline(arc, d);
  ASSERT_EQ(o.steps.size(), 1u + 36u); // 180 degrees in 5-degree steps
  for (const PathStep& s : o.steps) {
    EXPECT_NE(s.op, StepOp::arc);
    EXPECT_NEAR(s.to.y, 0.0, 1e-9); // the plane's y axis is world z
  }
  expect_near(o.steps.back().to, -5, 0, "arc end");
}

TEST(Outline, BoundsHoldTheArcsFarSideAndTheHoleSymbols) {
  const ViewDrawing d = planes_drawing();
  ViewRecord arc = record(tr::kind_arc, 0);
  tr::set_center_point(arc.record, {0, 0, 0});
  tr::set_start_point(arc.record, {0, -5, 0});
  tr::set_end_point(arc.record, {0, 5, 0});
  tr::set_direction(arc.record, 1); // the right half: passes (5, 0)
  tr::set_radius(arc.record, 5);
  ViewRecord hole = record(tr::kind_point, 0);
  tr::set_end_point(hole.record, {-10, 0, 0});
  hole.hole = HoleKind::drilled;
  hole.tool.diameter = 4;
  Point2 min, max;
  ASSERT_TRUE(outline_bounds({record_outline(arc, d), record_outline(hole, d)}, min, max));
  expect_near(min, -12, -5, "min");
  expect_near(max, 5, 5, "max");
}

} // namespace
} // namespace viewer
