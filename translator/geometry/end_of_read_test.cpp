// The three steps that end every read: folding automatic planes, Z offsets, drawing extents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "translator/geometry/store_fixture_test.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/core/jobplan.h"
#include "translator/geometry/plane_merge.h"
#include "translator/geometry/reader_offsets.h"
#include "translator/geometry/z_offsets.h"

namespace translator {
namespace {

// For coordinates that pass through rotations with inexact factors, where an exact comparison
// could fail on rounding.
void expect_near(const Point3& got, const Point3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-12) << what;
  EXPECT_NEAR(got.y, want.y, 1e-12) << what;
  EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

// Sets the globals the end-of-read steps depend on, and builds elements on a given plane with
// known coordinates.
class EndOfRead : public testing::StoreTest {
protected:
  // The base SetUp runs first, then the hole mode and both offsets are zeroed, so a test that
  // leaves them alone sees no holes and no shift.
  void SetUp() override {
    StoreTest::SetUp();
    jobplan_hole_mode = 0;
    reader_profile_offset = 0.0;
    reader_hole_offset = 0.0;
  }
  // Clears the tool layer entries that a test filled in, so the next test does not find hole
  // operations there.
  void TearDown() override {
    jobplan_hole_mode = 0;
    tool_layer_table = {};
    StoreTest::TearDown();
  }
  // The rows are the plane's x, y and z axes in world coordinates, so r2 is the normal that
  // decides which planes can be folded together.
  static PlaneTransform rows(Point3 r0, Point3 r1, Point3 r2, Point3 origin = {}) {
    PlaneTransform t;
    t.rows = {r0, r1, r2};
    t.origin = origin;
    return t;
  }
  // A quarter circle of radius 1, counterclockwise about (1, 2) from 0 to 90 degrees, at height 3.
  // The top of 5 and clearance of 7 show whether the heights follow the move.
  Element& arc_on(int plane) {
    Element& e = add(kind_arc);
    set_plane_index(e, static_cast<int16_t>(plane));
    set_center_point(e, {1, 2, 3});
    set_start_point(e, {2, 2, 3});
    set_end_point(e, {1, 3, 3});
    set_radius(e, 1);
    set_direction(e, 1);
    set_top_or_depth(e, 5);
    set_elem_clear(e, 7);
    return e;
  }
  Element& point_on(int plane, Point3 p) {
    Element& e = add(kind_point);
    set_plane_index(e, static_cast<int16_t>(plane));
    set_end_point(e, p);
    return e;
  }
};


// Checks a fold into a plane whose normal points the opposite way, and the renumbering of the
// planes after it.
TEST_F(EndOfRead, AutomaticPlaneFoldsIntoAnOppositeViewPlane) {
  const PlaneTransform top = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 10});
  const PlaneTransform upside_down = rows({1, 0, 0}, {0, -1, 0}, {0, 0, -1});
  const PlaneTransform side = rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  // Planes 0 to 2 are built in, so the first plane added gets index 3.
  ASSERT_EQ(find_or_add_plane("TOPVIEW", top, false), 3);
  ASSERT_EQ(find_or_add_plane("AUTO4", upside_down, false), 4);
  ASSERT_EQ(find_or_add_plane("SIDE", side, false), 5);
  Element& arc = arc_on(4);
  Element& hole = point_on(4, {0, 0, 3});
  set_flag(hole, flag_is_hole, true);
  set_top_or_depth(hole, 4);
  Element& later = point_on(5, {1, 1, 1});
  // An element on the base plane has nothing to fold or renumber and must come out unchanged.
  Element& base = point_on(0, {1, 1, 1});
  // This record sits in a pattern's array and not in element_table, so a renumbering that walked
  // just the table would miss it.
  Element* in_pattern = element_allocate(kind_point);
  set_plane_index(*in_pattern, 5);
  ASSERT_TRUE(pattern_allocate_elements(pattern_table[0], 1));
  pattern_table[0].pattern_elements[0] = in_pattern;
  pattern_count = 1;

  merge_auto_planes();

  // Six planes less AUTO4; SIDE moves down from 5 to 4.
  ASSERT_EQ(plane_count(), 5);
  EXPECT_EQ(plane_name(*plane_record(3)), "TOPVIEW");
  EXPECT_EQ(plane_name(*plane_record(4)), "SIDE");
  EXPECT_EQ(plane_index(arc), 3);
  EXPECT_EQ(direction(arc), -1) << "the arc turns the other way in the opposite plane";
  // Local (x, y, z) of AUTO4 is world (x, -y, -z), which is (x, -y, -z - 10) in TOPVIEW.
  EXPECT_EQ(center_point(arc), (Point3{1, -2, -13}));
  EXPECT_EQ(start_point(arc), (Point3{2, -2, -13}));
  EXPECT_EQ(end_point(arc), (Point3{1, -3, -13}));
  // The arc's z went from 3 to -13, a shift of -16, and its top and clearance shift by the same
  // amount instead of being mirrored.
  EXPECT_EQ(top_or_depth(arc), 5.0f - 16.0f);
  EXPECT_EQ(elem_clear(arc), 7.0f - 16.0f);
  EXPECT_EQ(top_or_depth(hole), 4.0f) << "a hole keeps its depth";
  // The hole's clearance was 0 and takes the same shift of -16, while its depth is a length and
  // does not move.
  EXPECT_EQ(elem_clear(hole), -16.0f);
  EXPECT_EQ(plane_index(later), 4);
  // SIDE itself was not folded, so its element gets a new index but keeps its coordinates.
  EXPECT_EQ(end_point(later), (Point3{1, 1, 1}));
  EXPECT_EQ(plane_index(*in_pattern), 4) << "pattern elements follow the renumbering";
  EXPECT_EQ(plane_index(base), 0);
}

// AUTO3 faces away from the base plane and has to stay; AUTO4 has the same normal as the base
// plane but is turned by 90 degrees and raised by 2.
TEST_F(EndOfRead, OppositeAutomaticPlaneNeverFoldsIntoPlaneZero) {
  ASSERT_EQ(find_or_add_plane("AUTO3", rows({1, 0, 0}, {0, -1, 0}, {0, 0, -1}), false), 3);
  ASSERT_EQ(find_or_add_plane("AUTO4", rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 2}), false), 4);
  Element& down = arc_on(3);
  Element& up = arc_on(4);
  merge_auto_planes();
  ASSERT_EQ(plane_count(), 4);
  EXPECT_EQ(plane_name(*plane_record(3)), "AUTO3");
  EXPECT_EQ(plane_index(down), 3);
  EXPECT_EQ(direction(down), 1);
  EXPECT_EQ(center_point(down), (Point3{1, 2, 3}));
  EXPECT_EQ(plane_index(up), 0) << "same normal: folded into the base plane";
  EXPECT_EQ(direction(up), 1);
  // The centre (1, 2, 3) is 1 along world y, 2 along world -x and 3 along z, which gives (-2, 1,
  // 3); the origin adds 2 to z.
  EXPECT_EQ(center_point(up), (Point3{-2, 1, 5}));
}

TEST_F(EndOfRead, AutomaticPlanesFoldIntoEarlierAutomaticOnes) {
  // The normal (0, -0.8, 0.6) is not along a world axis, so none of the built-in planes can take
  // these and they must fold into one another.
  const PlaneTransform tilted = rows({1, 0, 0}, {0, 0.6, 0.8}, {0, -0.8, 0.6});
  ASSERT_EQ(find_or_add_plane("AUTO3", tilted, false), 3);
  ASSERT_EQ(find_or_add_plane("AUTO4", tilted, false), 4);
  ASSERT_EQ(find_or_add_plane("AUTO5", tilted, false), 5);
  Element& e = point_on(5, {1, 2, 3});
  merge_auto_planes();
  EXPECT_EQ(plane_count(), 4);
  // Both later planes go, and the element of the last one ends up on the first.
  EXPECT_EQ(plane_index(e), 3);
  expect_near(end_point(e), {1, 2, 3}, "equal planes keep the coordinates");
}

TEST_F(EndOfRead, FoldsInBothPassesKeepThePlanesInStep) {
  // Planes 3 to 9 by normal: z (VIEW), x, x (VIEW), -z, y, y, -x. The first pass folds 9 into
  // the x VIEW and 6 into the z VIEW; the second folds the later y plane into the earlier one
  // and the x plane into the built-in plane 1.
  const struct { const char* name; Point3 r0, r1, r2; } planes[] = {
      {"V1", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},     {"AUTO4", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"V2", {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},     {"AUTO6", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
      {"AUTO7", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {"AUTO8", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {"AUTO9", {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}},
  };
  for (const auto& p : planes) find_or_add_plane(p.name, rows(p.r0, p.r1, p.r2), false);
  ASSERT_EQ(plane_count(), 10);
  std::vector<Element*> on;
  // One point per plane, in plane order, so entry i of `on` tells where plane i + 3 went.
  for (int plane = 3; plane <= 9; ++plane) on.push_back(&point_on(plane, {0, 0, 0}));

  merge_auto_planes();

  std::vector<std::string> names;
  for (int i = 3; i < plane_count(); ++i) names.push_back(plane_name(*plane_record(i)));
  // Three planes remain behind the built-in ones, now at 3, 4 and 5 in their old order.
  EXPECT_EQ(names, (std::vector<std::string>{"V1", "V2", "AUTO7"}));
  std::vector<int> indices;
  for (const Element* e : on) indices.push_back(plane_index(*e));
  // V2 drops from 5 to 4 because AUTO4 below it is gone, and AUTO7 drops from 7 to 5. The points
  // of folded planes follow their targets: AUTO6 to V1, AUTO8 to AUTO7 and AUTO9 to V2.
  EXPECT_EQ(indices, (std::vector<int>{3, 1, 4, 3, 5, 5, 4}));
}

TEST_F(EndOfRead, MovingEachKindToAnotherPlane) {
  // From YZ_PLANE (local x, y, z = world y, z, x) into the base plane.
  Element& ellipse = add(kind_ellipse);
  set_plane_index(ellipse, 1);
  set_axis_angle(ellipse, 0.0);
  set_center_point(ellipse, {1, 2, 3});
  set_direction(ellipse, 1);
  Element& spline = add(kind_spline);
  set_plane_index(spline, 1);
  // Tangents are directions, so the move may turn them but must not add a plane origin.
  set_start_tangent(spline, {1, 0, 0});
  set_end_tangent(spline, {0, 1, 0});
  ASSERT_TRUE(element_append_node(spline, {1, 2, 3}));
  Element& polyline = add(kind_polyline);
  set_plane_index(polyline, 1);
  set_start_point(polyline, {0, 0, 0});
  set_end_point(polyline, {4, 5, 6});
  ASSERT_TRUE(element_append_node(polyline, {4, 5, 6}));
  Element& pattern = add(kind_pattern);
  set_plane_index(pattern, 1);
  set_insert_point(pattern, {1, 2, 3});
  // Calls the move directly, without the search for planes to fold, so that each kind is tested by
  // itself.
  for (int i = 0; i < element_count; ++i) move_element_to_plane(*element_table[static_cast<size_t>(i)], 1, 0);
  EXPECT_NEAR(axis_angle(ellipse), pi / 2, 1e-12) << "the x axis of YZ_PLANE is world y";
  // Local x 1 becomes world y, y 2 becomes z and z 3 becomes x. The same turn takes the polyline's
  // (4, 5, 6) to (6, 4, 5).
  EXPECT_EQ(center_point(ellipse), (Point3{3, 1, 2}));
  EXPECT_EQ(direction(ellipse), 1);
  EXPECT_EQ(start_tangent(spline), (Point3{0, 1, 0}));
  EXPECT_EQ(end_tangent(spline), (Point3{0, 0, 1}));
  EXPECT_EQ(node_point(spline, 0), (Point3{3, 1, 2}));
  EXPECT_EQ(end_point(polyline), (Point3{6, 4, 5}));
  EXPECT_EQ(node_point(polyline, 0), (Point3{6, 4, 5}));
  EXPECT_EQ(insert_point(pattern), (Point3{1, 2, 3})) << "pattern instances keep their values";
  // The pattern changes its plane index too, although its insert point was left alone.
  for (int i = 0; i < element_count; ++i) EXPECT_EQ(plane_index(*element_table[static_cast<size_t>(i)]), 0);
}

TEST_F(EndOfRead, ProfileOffsetRaisesElementsAlongWorldZ) {
  settings.profile_z_offset = 2.0;
  // 1.0e6 is the mark for a value not set, so the reader must take this offset as 0 and not as a
  // real distance.
  settings.hole_z_offset = 1.0e6;
  reader_offsets_from_settings();
  EXPECT_EQ(reader_profile_offset, 2.0);
  EXPECT_EQ(reader_hole_offset, 0.0);
  Element& point = point_on(0, {1, 1, 1});
  Element& arc = arc_on(0);
  Element& polyline = add(kind_polyline);
  set_start_point(polyline, {0, 0, 0});
  set_end_point(polyline, {1, 0, 0});
  ASSERT_TRUE(element_append_node(polyline, {1, 0, 0}));
  Element& spline = add(kind_spline);
  set_start_tangent(spline, {0, 0, 1});
  ASSERT_TRUE(element_append_node(spline, {0, 0, 0}));
  Element& pattern = add(kind_pattern);
  set_insert_point(pattern, {0, 0, 0});
  // The offset runs along world z, so on this plane it has to be added to y: (1, 1, 1) becomes (1,
  // 3, 1).
  Element& on_side = point_on(1, {1, 1, 1}); // YZ_PLANE: its normal is world x, its y axis world z
  apply_z_offsets();
  EXPECT_EQ(end_point(point), (Point3{1, 1, 3}));
  EXPECT_EQ(center_point(arc), (Point3{1, 2, 5}));
  EXPECT_EQ(start_point(arc), (Point3{2, 2, 5}));
  EXPECT_EQ(end_point(arc), (Point3{1, 3, 5}));
  // The profile offset moves the arc's points but leaves its top and clearance alone.
  EXPECT_EQ(top_or_depth(arc), 5.0f);
  EXPECT_EQ(elem_clear(arc), 7.0f);
  EXPECT_EQ(start_point(polyline).z, 2.0);
  EXPECT_EQ(node_point(polyline, 0).z, 2.0);
  EXPECT_EQ(node_point(spline, 0).z, 2.0);
  // A tangent is a direction, so an offset must not lengthen it even when it points along z.
  EXPECT_EQ(start_tangent(spline), (Point3{0, 0, 1}));
  EXPECT_EQ(insert_point(pattern), (Point3{0, 0, 0}));
  EXPECT_EQ(end_point(on_side), (Point3{1, 3, 1}));
  EXPECT_FALSE(has_flag(point, flag_is_hole));
}

TEST_F(EndOfRead, HolePointsTakeTheHoleOffset) {
  reader_profile_offset = 2.0;
  reader_hole_offset = -5.0;
  tool_layer_table[3].operation = 2;  // hole class 2
  tool_layer_table[4].operation = 1;  // hole class 1
  // A hole needs three things at once: hole mode 1, a point, and a layer entry whose operation is
  // of hole class 2. The later rows break one condition at a time, and the last uses 0x3FFF, the
  // largest index the 14 bits can hold.
  const struct {
    int hole_mode, entry, kind;
    bool hole;
    double z;
  } cases[] = {{1, 3, kind_point, true, -5.0}, {1, 4, kind_point, false, 2.0},
               {1, 3, kind_line, false, 2.0},  {0, 3, kind_point, false, 2.0},
               {1, 0x3FFF, kind_point, false, 2.0}};
  for (const auto& c : cases) {
    // Removes the element of the previous row. The hole mode is assigned after this call because
    // store_reset also resets the job plan.
    store_reset();
    jobplan_hole_mode = static_cast<int16_t>(c.hole_mode);
    Element& e = add(c.kind);
    set_layer_index(e, c.entry);
    set_start_point(e, {0, 0, 0});
    set_end_point(e, {0, 0, 0});
    apply_z_offsets();
    EXPECT_EQ(has_flag(e, flag_is_hole), c.hole) << c.hole_mode << " " << c.entry << " " << c.kind;
    EXPECT_EQ(end_point(e).z, c.z) << c.hole_mode << " " << c.entry << " " << c.kind;
  }
}

TEST_F(EndOfRead, ExtentsOfOnePoint) {
  // Nines that no element could produce here show that an empty table leaves the extents
  // untouched.
  drawing_extents = {9, 9, 9, 9, 9, 9};
  compute_drawing_extents();
  EXPECT_EQ(drawing_extents, (std::array<double, 6>{9, 9, 9, 9, 9, 9})) << "no elements: unchanged";
  point_on(0, {1, 2, 3});
  compute_drawing_extents();
  // The order is x min, y min, x max, y max, z min, z max. A single point has no span, so its
  // margin is 0.
  EXPECT_EQ(drawing_extents, (std::array<double, 6>{1, 2, 1, 2, 3, 3}));
}

TEST_F(EndOfRead, ExtentsWithArcsAndMargin) {
  // The line supplies the lowest x and z, the arc the highest x, y and z, so neither element alone
  // gives the expected box.
  Element& line = add(kind_line);
  set_start_point(line, {-2, 0, 0});
  set_end_point(line, {0, 0, -1});
  Element& arc = add(kind_arc);  // quarter circle from 0 to 90 degrees about (0, 0, 4)
  set_center_point(arc, {0, 0, 4});
  set_start_point(arc, {1, 0, 4});
  set_end_point(arc, {0, 1, 4});
  set_radius(arc, 1);
  compute_drawing_extents();
  // x -2 .. 1 (span 3), y 0 .. 1 (span 1), z -1 .. 4.
  const std::array<double, 6> want{-2 - 0.15, 0 - 0.05, 1 + 0.15, 1 + 0.05, -1, 4};
  // The margin is 5 percent of the span on each side, 0.15 in x and 0.05 in y; z gets none.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(drawing_extents[static_cast<size_t>(i)], want[static_cast<size_t>(i)], 1e-12) << i;

  // Clockwise from (1, 0) to (0, 1): three quarters of the circle, sampled at 90, 144, 198,
  // 252, 306 and 360 degrees; the lowest sample is at 252 degrees.
  set_direction(arc, -1);
  compute_drawing_extents();
  // The samples step over the true lowest point at 270 degrees, so the minimum is about -0.951 and
  // not -1. The divisor turns degrees into radians.
  const double y_min = std::sin(252.0 / 57.29577951308232);
  // The y span is now 1 - y_min, about 1.951, so the margin grows to about 0.098.
  EXPECT_NEAR(drawing_extents[1], y_min - 0.05 * (1 - y_min), 1e-12);
  EXPECT_NEAR(drawing_extents[3], 1 + 0.05 * (1 - y_min), 1e-12);
  // The leftmost arc sample, at 198 degrees, is still to the right of the line's -2, so the x
  // range does not change.
  EXPECT_NEAR(drawing_extents[0], -2 - 0.15, 1e-12);
}

TEST_F(EndOfRead, ExtentsInBaseCoordinatesOnlyIn3dRuns) {
  point_on(1, {1, 2, 3});  // world (3, 1, 2)
  compute_drawing_extents();
  // Without the 3D setting the local coordinates are used as they stand, whatever plane the point
  // is on.
  EXPECT_EQ(drawing_extents, (std::array<double, 6>{1, 2, 1, 2, 3, 3}));
  settings.use_3d_shape = 1;
  compute_drawing_extents();
  // With it the point counts as world (3, 1, 2), and the second call replaces the earlier extents
  // instead of widening them.
  EXPECT_EQ(drawing_extents, (std::array<double, 6>{3, 1, 3, 1, 2, 2}));
}

} // namespace
} // namespace translator
