// Every record of the neutral format and the elements it makes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "translator/formats/kaldex_fixture_test.h"

namespace translator {
namespace {

using testing::expect_point;
using testing::KaldexTest;
using testing::single;

class KaldexRecords : public KaldexTest {};

// Degrees in one radian, 180 / pi; expected angles are divided by it, as the arc reader divides by
// its own constant.
constexpr double deg = 57.29577951308232;

// The expected point of an arc at an angle in degrees, in the plane z = c.z. Whole turns make no
// difference to it, so 370 and 10 give the same point.
Point3 on_circle(const Point3& c, double r, double degrees) {
  return {c.x + r * std::cos(degrees / deg), c.y + r * std::sin(degrees / deg), c.z};
}

// Builds the numbers of a record with `count` tuples: numbers(3, 3) gives " 0 0 0 1 0 0 2 0 0".
// The leading space lets the result follow a keyword directly. The x values differ, so a spline of
// several such points is not closed.
std::string numbers(int count, int per_tuple) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < per_tuple; ++k) out += " " + std::to_string(k == 0 ? i : 0);
  }
  return out;
}

// One line is made with a layer, a group, a dimension and a view set before it, so that what the
// creation step copies from the read state and the settings can be checked on a single element.
TEST_F(KaldexRecords, TheCreationStepFillsTheHeader) {
  jobplan_reset();
  add_layer_entry("0");
  const int free_entry = add_layer_entry("1");
  // The entry is marked as free through its tool radius. The layer name of the drawing, which has
  // no entry yet, is then expected to take this one over.
  tool_layer_table[static_cast<size_t>(free_entry)].tool_radius = layer_entry_free;
  settings.z_clear = 7.5;
  settings.prof_top = 2.5;
  ASSERT_EQ(read("LAY abcdefghijklmnopqrstuvwxyz GRP group12345 DIM3 VIEW XZ_PLANE LINE 1 2 3 4 5 6\n"), DrawingRead::complete);
  ASSERT_EQ(element_count, 1);
  const Element& e = at(0);
  EXPECT_EQ(layer_index(e), free_entry);
  // The name is in capitals and cut at 19 characters, which ends it at S; the group name below is
  // cut at 8.
  EXPECT_EQ(tool_layer_table[static_cast<size_t>(free_entry)].cad_layer_name, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(name_text(name_index(e)), "GROUP123");
  // The whole flag word is compared, so a further flag set by mistake fails here too.
  EXPECT_EQ(elem_flags(e), flag_own_depth);
  EXPECT_EQ(plane_index(e), 2);
  EXPECT_EQ(elem_clear(e), 7.5f);
  EXPECT_EQ(top_or_depth(e), 2.5f);

  // Settings that do not apply (1.0e6) give 0; the group "*" is name 0.
  fresh();
  // One setting lies exactly at the limit and the other above it, so both sides of the comparison
  // are covered.
  settings.z_clear = 1.0e6;
  settings.prof_top = 2.0e6;
  ASSERT_EQ(read("GRP * POINT 1 2 3\n"), DrawingRead::complete);
  EXPECT_EQ(elem_clear(at(0)), 0.0f);
  EXPECT_EQ(top_or_depth(at(0)), 0.0f);
  EXPECT_EQ(name_index(at(0)), 0);
  EXPECT_EQ(plane_index(at(0)), 0);
}

// Each text sets some state and then draws points; the end points show which state was in force
// when each point was made.
TEST_F(KaldexRecords, StateRecords) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Point3> points;
  };
  // A record that needs a token takes the next one, even a keyword. After SCALE the word POINT
  // counts as the number 0, the numbers 1 2 3 are passed over, and the second POINT is scaled to
  // the origin. DIM and LAY take the keyword in the same way, but ZDEPTH looks at the token first
  // and leaves POINT alone. The first geometry record, even an ignored one, fixes the scale.
  const Case cases[] = {
      {"SCALE before geometry", "SCALE 2 POINT 1 2 3\n", {{2, 4, 6}}},
      {"SCALE scales ZDEPTH", "SCALE 2 ZDEPTH -1 DIM2 POINT 1 2\n", {{2, 4, -2}}},
      {"SCALE after geometry", "POINT 0 0 0 SCALE 2 POINT 1 2 3\n", {{0, 0, 0}, {1, 2, 3}}},
      {"SCALE after an ignored geometry record", "BSPLINE\nSCALE 2 POINT 1 1 1\n", {{1, 1, 1}}},
      {"a second SCALE", "SCALE 2 SCALE 3 POINT 1 2 3\n", {{2, 4, 6}}},
      {"SCALE takes a keyword as its number", "SCALE\nPOINT 1 2 3\nPOINT 4 5 6\n", {{0, 0, 0}}},
      {"DIM 2", "DIM 2 POINT 1 2 3 4\n", {{1, 2, 0}, {3, 4, 0}}},
      {"DIM +2.9", "DIM +2.9 POINT 1 2 3 4\n", {{1, 2, 0}, {3, 4, 0}}},
      {"DIM 7", "DIM 7 POINT 1 2 3\n", {{1, 2, 3}}},
      {"DIM without digits", "DIM x POINT 1 2 3\n", {{1, 2, 3}}},
      {"DIM takes a keyword", "DIM\nPOINT 1 2 3\nDIM2 POINT 4 5 6\n", {{4, 5, 6}}},
      {"DIM2 after geometry", "POINT 1 2 3 DIM2 POINT 4 5 6\n", {{1, 2, 3}, {4, 5, 6}}},
      {"DIM3 after DIM2", "DIM2 DIM3 POINT 1 2 3\n", {{1, 2, 0}}},
      {"LAY takes a keyword", "LAY\nPOINT 1 2 3\nPOINT 4 5 6\n", {{4, 5, 6}}},
      {"ZDEPTH and a point on one line", "ZDEPTH -1 DIM2 POINT 5 5\n", {{5, 5, -1}}},
      {"ZDEPTH without a number", "ZDEPTH POINT 1 2 3\n", {{1, 2, 3}}},
      {"an infinite ZDEPTH is ignored", "ZDEPTH 1e999 DIM2 POINT 1 1\n", {{1, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    ASSERT_EQ(element_count, static_cast<int>(c.points.size()));
    // The counts were asserted equal above, so indexing the expected points by element is within
    // range.
    for (int i = 0; i < element_count; ++i) expect_point(end_point(at(i)), c.points[static_cast<size_t>(i)]);
  }
}

// The top of an element comes from ZTOP or ZTHICK, and from the setting prof_top when the drawing
// gives neither. The z of the point is checked beside it, since ZDEPTH takes part in both.
TEST_F(KaldexRecords, TopValues) {
  struct Case { const char* text; double prof_top; float top; double z; };
  // ZTHICK is measured up from the depth and its sign is dropped: depth -2 and thickness -3 give 3
  // - 2 = 1. With SCALE 2, depth -2 and thickness 3 give 6 - 4 = 2. A SCALE after the first point
  // is ignored, so ZTOP 0.1 stays 0.1, rounded to single precision.
  for (Case c : {Case{"ZTOP 5 DIM2 POINT 1 1", 0, 5, 0}, Case{"DIM2 POINT 1 1", 4, 4, 0},
                 Case{"ZDEPTH -2 ZTHICK -3 DIM2 POINT 1 1", 0, 1, -2},
                 Case{"SCALE 2 ZDEPTH -2 ZTHICK 3 DIM2 POINT 1 1", 0, 2, -4},
                 Case{"ZTOP 5 POINT 0 0 0 SCALE 2 ZTOP 0.1 DIM2 POINT 1 1 1", 0, static_cast<float>(0.1), 1},
                 Case{"ZTOP POINT 1 1 1", 3, 3, 1}}) {
    fresh();
    settings.prof_top = c.prof_top;
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    ASSERT_GE(element_count, 1) << c.text;
    // The last element is examined because one of the texts draws two points and sets its top
    // between them.
    const Element& e = at(element_count - 1);
    EXPECT_EQ(top_or_depth(e), c.top) << c.text;
    EXPECT_EQ(end_point(e).z, c.z) << c.text;
  }
}

// The same record gives separate lines without 3-D shapes and a polyline with them, but two points
// make a plain line in both modes.
TEST_F(KaldexRecords, LinesAndPolylines) {
  struct Case { const char* text; bool use_3d; std::vector<int> kinds; };
  // A record runs on over line ends until something other than a number follows. An incomplete
  // last tuple is dropped: in "0 0 0 1 0 0 2 0 POINT" the numbers 2 0 are lost, two points remain
  // and make a line, and POINT is still read as a record.
  for (Case c : {Case{"LINE 0 0 0 1 0 0 2 0 0", false, {kind_line, kind_line}},
                 Case{"LINE 0 0 0 1 0 0 2 0 0", true, {kind_polyline}},
                 Case{"LINE 0 0 0 1 0 0", false, {kind_line}}, Case{"LINE 0 0 0 1 0 0", true, {kind_line}},
                 Case{"LINE 0 0 0\n10 0 0", false, {kind_line}}, Case{"LINE 0 0 0", true, {}},
                 Case{"LINE 0 0 0 1 0", true, {}}, Case{"LINE 0 0 0 1 0 0 2 0 POINT 1 1 1", true, {kind_line, kind_point}}}) {
    fresh(c.use_3d);
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    EXPECT_EQ(kinds(), c.kinds) << c.text << " use_3d " << c.use_3d;
  }

  fresh(true);
  ASSERT_EQ(read("LINE 0 0 1 10 0 2\n10 10 3\n"), DrawingRead::complete);
  ASSERT_EQ(kinds(), std::vector<int>{kind_polyline});
  const Element& p = at(0);
  expect_point(start_point(p), {0, 0, 1});
  expect_point(end_point(p), {10, 10, 3});
  expect_point(center_point(p), {0, 0, 0});
  // Three points give a count of 2, because the first is kept as the start point and not as a
  // node.
  EXPECT_EQ(vertex_count(p), 2);
  ASSERT_EQ(nodes(p).size(), 2u);
  expect_point(nodes(p)[0], {10, 0, 2});
  expect_point(nodes(p)[1], {10, 10, 3});

  // 2-D lines and polylines lie at z_depth, which the scale multiplies.
  for (bool use_3d : {false, true}) {
    fresh(use_3d);
    // ZDEPTH -1 under SCALE 2 gives z = -2, and the point 10 10 becomes 20 20. Without 3-D shapes
    // that point ends the second line, with them it ends the one polyline, hence the look at the
    // last element below.
    ASSERT_EQ(read("SCALE 2 DIM2 ZDEPTH -1 LINE 0 0 10 0 10 10\n"), DrawingRead::complete);
    ASSERT_GE(element_count, 1);
    expect_point(start_point(at(0)), {0, 0, -2});
    expect_point(end_point(at(element_count - 1)), {20, 20, -2});
    for (const Point3& n : nodes(at(0))) EXPECT_EQ(n.z, -2.0);
  }
}

// When the creation step refuses an element it returns 0, and the readers must consume the rest of
// the record without ending the read. WALL, which has an entry, shows that the same settings still
// let a known layer through.
TEST_F(KaldexRecords, ARejectedLayerMakesNoPolylineOrLine) {
  for (const char* text : {"LAY ROOF LINE 0 0 0 1 0 0 2 0 0 3 0 0", "LAY ROOF LINE 0 0 0 1 0 0",
                           "LAY ROOF POINT 1 2 3 ARC 0 0 0 1 0 90", "LAY WALL POINT 1 2 3"}) {
    fresh(true);
    jobplan_reset();
    // WALL is the one layer entered, so ROOF is a layer without an entry while a layer range is
    // set.
    add_layer_entry("WALL");
    settings.layer_range_count = 1;
    ASSERT_EQ(read(text), DrawingRead::complete);
    EXPECT_EQ(element_count, std::string(text).starts_with("LAY WALL") ? 1 : 0) << text;
  }
}

// The vertex count has 15 bits: one more step from 32767 would wrap to 0. The reader therefore
// begins a second polyline at the last point of the first, and no segment is lost.
TEST_F(KaldexRecords, AVeryLongLineRecordGoesOnInANewPolyline) {
  fresh(true);
  std::string text = "LINE";
  const int points = 32769; // 32768 vertices after the first: one more than a polyline holds
  // Point i lies at x = i, so the end points below tell directly which tuple each polyline stopped
  // at.
  for (int i = 0; i < points; ++i) text += " " + std::to_string(i) + " 0 0\n";
  ASSERT_EQ(read(text), DrawingRead::complete);
  ASSERT_EQ(kinds(), (std::vector<int>{kind_polyline, kind_polyline}));
  EXPECT_EQ(vertex_count(at(0)), 32767);
  EXPECT_EQ(node_count(at(0)), 32767);
  expect_point(end_point(at(0)), {32767, 0, 0});
  EXPECT_EQ(vertex_count(at(1)), 1);
  // The second polyline starts where the first ended, at point 32767, and holds the single
  // remaining point 32768.
  expect_point(start_point(at(1)), {32767, 0, 0});
  expect_point(end_point(at(1)), {32768, 0, 0});
}

// The arc runs from the first angle to the second in direction 1, with the second brought to at
// most one turn above the first.
TEST_F(KaldexRecords, Arcs) {
  struct Case {
    const char* text;
    int kind;
    Point3 centre;
    double radius;
    double start_deg, end_deg;
  };
  // From 350 to 10 the end is raised to 370. For 0 to -3590 the remainder of the difference is
  // -350, which one turn raises to 10. For -720 to 0.3 the remainder is 0.3, so the end becomes
  // -719.7, the same point as 0.3. A sweep of nothing or of a full turn makes a circle, but 0.3
  // degrees, about 0.005 radians, is above the tolerance and stays an arc.
  for (Case c : {Case{"ARC 0 0 0 1 30 30", kind_circle, {0, 0, 0}, 1, 30, 30},
                 Case{"ARC 0 0 0 1 0 360", kind_circle, {0, 0, 0}, 1, 0, 360},
                 Case{"ARC 0 0 0 1 350 10", kind_arc, {0, 0, 0}, 1, 350, 370},
                 Case{"ARC 0 0 0 1 10 5", kind_arc, {0, 0, 0}, 1, 10, 365},
                 Case{"ARC 0 0 0 1 0 -3590", kind_arc, {0, 0, 0}, 1, 0, 10},
                 Case{"ARC 0 0 0 1 -720 0.3", kind_arc, {0, 0, 0}, 1, -720, 0.3},
                 Case{"ARC 1 2 3 4 0 90", kind_arc, {1, 2, 3}, 4, 0, 90},
                 Case{"DIM2 ZDEPTH -1 ARC 1 2 4 0 90", kind_arc, {1, 2, -1}, 4, 0, 90},
                 Case{"SCALE 2 ARC 1 1 0 1 0 90", kind_arc, {2, 2, 0}, 2, 0, 90}}) {
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    ASSERT_EQ(element_count, 1) << c.text;
    const Element& e = at(0);
    EXPECT_EQ(elem_kind(e), c.kind) << c.text;
    EXPECT_EQ(direction(e), 1) << c.text;
    EXPECT_EQ(radius(e), c.radius) << c.text;
    expect_point(center_point(e), c.centre, c.text);
    expect_point(start_point(e), on_circle(c.centre, c.radius, c.start_deg), c.text);
    // Positions are compared and not angles, so an expected angle may differ from the stored end
    // by whole turns.
    expect_point(end_point(e), on_circle(c.centre, c.radius, c.end_deg), c.text);
  }
}

// Nine numbers after the angles are the three axes of the arc's own plane, the last three being
// its normal. Planes 0 to 2 are built in, so index 3 is the first one added by the drawing.
TEST_F(KaldexRecords, ArcsWithTheirOwnAxes) {
  const std::string arc = "ARC 0 0 0 1 0 90 ";
  struct Case {
    const char* name;
    bool use_3d;
    std::string text;
    int plane;       // of the arc after the read
    int planes;      // planes left after the read
    int direction;
  };
  // Where a plane with the same normal exists, the arc ends up there and no plane is left over for
  // it. An opposite normal, 0 0 -1 against 0 0 1, reverses the direction to -1. Eight axis numbers
  // do not make a set: they are consumed, and the VIEW after them is still read.
  const Case cases[] = {
      {"normal of the base plane", true, arc + "0 1 0 -1 0 0 0 0 1", 0, 3, 1},
      {"normal of the YZ plane", true, arc + "0 1 0 0 0 1 1 0 0", 1, 3, 1},
      {"a plane of its own", true, arc + "0.6 0.8 0 0 0 1 0.8 -0.6 0", 3, 4, 1},
      {"an earlier VIEW with the same normal", true,
       "VIEW SLOPE 0.6 0.8 0 0 0 1 0.8 -0.6 0 VIEW XY_PLANE " + arc + "0 0 1 0.6 0.8 0 0.8 -0.6 0", 3, 4, 1},
      {"an earlier VIEW with the opposite normal", true,
       "VIEW UP 1 0 0 0 1 0 0 0 1 VIEW XY_PLANE " + arc + "1 0 0 0 -1 0 0 0 -1", 3, 4, -1},
      {"without 3-D shapes the plane is made, the arc stays in the current one", false,
       arc + "0.6 0.8 0 0 0 1 0.8 -0.6 0", 0, 4, 1},
      {"8 axis numbers are consumed and ignored", true, arc + "1 2 3 4 5 6 7 8 VIEW XY_PLANE", 0, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(c.use_3d);
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    ASSERT_EQ(kinds(), std::vector<int>{kind_arc});
    EXPECT_EQ(plane_index(at(0)), c.plane);
    EXPECT_EQ(plane_count(), c.planes);
    EXPECT_EQ(direction(at(0)), c.direction);
  }

  // With the plane table full the automatic plane, and so the arc, is not made (and told).
  fresh(true);
  reporter.stop_at_message = false;
  // Planes with distinct names fill the table to its limit. The start is taken from plane_count()
  // because the built-in planes already hold places.
  for (int i = plane_count(); i < settings.max_ref_planes; ++i) {
    ASSERT_GE(find_or_add_plane("P" + std::to_string(i), PlaneTransform{}, false), 0);
  }
  // The POINT behind the arc shows that reading goes on after a curve that got no plane.
  ASSERT_EQ(read(arc + "0.6 0.8 0 0 0 1 0.8 -0.6 0 POINT 1 1 1"), DrawingRead::complete);
  EXPECT_EQ(kinds(), std::vector<int>{kind_point});

  // A plane with exactly the arc's axes (and origin 0) already stands in the full table: the
  // arc is kept there rather than lost.
  fresh(true);
  const PlaneTransform tilted{{Point3{0.6, 0.8, 0}, Point3{0, 0, 1}, Point3{0.8, -0.6, 0}}, Point3{}};
  // This plane must be added before the filling loop, while there is still room; it gets index 3,
  // the first after the built-in planes.
  const int tilted_index = find_or_add_plane("TILTED", tilted, false);
  ASSERT_EQ(tilted_index, 3);
  for (int i = plane_count(); i < settings.max_ref_planes; ++i) {
    ASSERT_GE(find_or_add_plane("P" + std::to_string(i), PlaneTransform{}, false), 0);
  }
  ASSERT_EQ(read(arc + "0.6 0.8 0 0 0 1 0.8 -0.6 0"), DrawingRead::complete);
  ASSERT_EQ(kinds(), std::vector<int>{kind_arc});
  EXPECT_EQ(plane_index(at(0)), tilted_index);
}

TEST_F(KaldexRecords, CurvesInTheBasePlaneOutliveAFullPlaneTable) {
  // Curves whose own axes are those of the base plane: once the table is full each is kept in
  // the base plane, in 2-D and 3-D runs alike; none is lost.
  const std::string identity = " 1 0 0 0 1 0 0 0 1";
  struct Case {
    const char* name;
    std::string record;
    bool use_3d;
    int kind;
  };
  const Case cases[] = {
      {"arc, 3-D", "ARC 5 0 0 1 0 90" + identity, true, kind_arc},
      {"arc, 2-D", "ARC 5 0 0 1 0 90" + identity, false, kind_arc},
      {"ellipse", "ELLIPSE 5 0 0 4 2 0 0 180" + identity, true, kind_ellipse},
      {"helix", "HELIX 5 0 0 1 0 360 2 0" + identity, true, kind_helix},
  };
  // Each record carries its own set of axes, so a reader that kept a plane for every curve would
  // need 300 places in the table.
  constexpr int records = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(c.use_3d);
    std::string text;
    for (int i = 0; i < records; ++i) text += c.record + "\n";
    ASSERT_EQ(read(text), DrawingRead::complete);
    ASSERT_EQ(element_count, records);
    EXPECT_EQ(kinds(), std::vector<int>(records, c.kind));
    // The last curve is the one examined, as it is read after all the others have asked for a
    // plane.
    EXPECT_EQ(plane_index(at(records - 1)), 0);
    EXPECT_TRUE(reporter.messages.empty());
  }

  // A plane that already bears the name the curve's plane would take: the curve stays in the
  // plane with its axes.
  fresh(true);
  // VIEW AUTO4 takes index 3 and the name the next automatic plane would bear. The arc has the
  // axes of the base plane, so the clash of names must not cost the arc.
  ASSERT_EQ(read("VIEW AUTO4 0.6 0.8 0 0 0 1 0.8 -0.6 0 VIEW XY_PLANE ARC 5 0 0 1 0 90" + identity),
            DrawingRead::complete);
  ASSERT_EQ(kinds(), std::vector<int>{kind_arc});
  EXPECT_EQ(plane_index(at(0)), 0);
  // ... or, with other axes, in a plane of a free automatic name.
  fresh(true);
  ASSERT_EQ(read("VIEW AUTO4 0.6 0.8 0 0 0 1 0.8 -0.6 0 VIEW XY_PLANE ARC 5 0 0 1 0 90 0.6 0 -0.8 0 1 0 0.8 0 0.6"),
            DrawingRead::complete);
  ASSERT_EQ(kinds(), std::vector<int>{kind_arc});
  // The built-in planes and AUTO4 hold indexes 0 to 3, so the new plane comes at 4 and is given
  // the free name AUTO1.
  EXPECT_EQ(plane_index(at(0)), 4);
  EXPECT_EQ(plane_name(*plane_record(4)), "AUTO1");
}

// In a 3-D run a curve whose plane finds no room is left out, and planeless_curves counts it. The
// sum is reported once and not curve by curve.
TEST_F(KaldexRecords, CurvesWithoutARoomForTheirPlaneAreCountedAndTold) {
  fresh(true);
  for (int i = plane_count(); i < settings.max_ref_planes; ++i) {
    ASSERT_GE(find_or_add_plane("P" + std::to_string(i), PlaneTransform{}, false), 0);
  }
  reporter.stop_at_message = false;
  const std::string tilted = " 0.6 0.8 0 0 0 1 0.8 -0.6 0\n";
  // An arc and an ellipse are both lost, which shows that different records share one counter. The
  // point needs no plane of its own and is made.
  ASSERT_EQ(read("ARC 0 0 0 1 0 90" + tilted + "ELLIPSE 0 0 0 4 2 0 0 180" + tilted + "POINT 1 1 1\n"),
            DrawingRead::complete);
  EXPECT_EQ(kinds(), std::vector<int>{kind_point});
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0].text, "Plane table full: 2 curves not translated");
  EXPECT_EQ(reporter.messages[0].kind, MessageKind::error);

  // Without 3-D shapes a curve keeps no plane of its own, so a full table loses none.
  fresh(false);
  for (int i = plane_count(); i < settings.max_ref_planes; ++i) {
    ASSERT_GE(find_or_add_plane("P" + std::to_string(i), PlaneTransform{}, false), 0);
  }
  // Earlier messages are removed, so the empty list checked below speaks for this read alone.
  reporter.clear();
  ASSERT_EQ(read("ARC 0 0 0 1 0 90" + tilted), DrawingRead::complete);
  EXPECT_EQ(kinds(), std::vector<int>{kind_arc});
  EXPECT_TRUE(reporter.messages.empty());
}

// Two paths are covered: points on the layer of a hole tool, which get the hole flag, and full
// circles of that tool's radius, which are moved to the depth but not flagged.
TEST_F(KaldexRecords, HolePointsAndHoleOutlines) {
  struct Case {
    const char* name;
    std::string text;
    bool hole;
    Point3 at;   // end point
    float top;
  };
  // The 3-D hole point at z 3 moves to z 5 and gets the depth |5 - 3| = 2. The outline at z 1 with
  // depth 4 goes down to -3 and keeps 1 as its top. A radius of 5.00004 still matches the tool
  // radius 5, while 5.0001 does not, and that circle stays where it was drawn.
  const Case cases[] = {
      {"3-D hole point", "ZTOP 1 ZDEPTH -5 LAY DRILL POINT 1 2 3", true, {1, 2, 5}, 2},
      {"2-D hole point", "DIM2 ZTOP 1 ZDEPTH -5 LAY DRILL POINT 1 2", true, {1, 2, 1}, 6},
      {"class 1 point", "ZTOP 1 ZDEPTH -5 LAY SPOT POINT 1 2 3", false, {1, 2, 3}, 1},
      {"hole outline", "ZDEPTH -4 LAY DRILL ARC 10 10 1 5 0 360", false, {15, 10, -3}, 1},
      {"hole outline within the tolerance", "ZDEPTH -4 LAY DRILL ARC 10 10 1 5.00004 0 360", false,
       {15.00004, 10, -3}, 1},
      {"radius beyond the tolerance", "ZDEPTH -4 LAY DRILL ARC 10 10 1 5.0001 0 360", false, {15.0001, 10, 1}, 0},
      {"radius of the first tool of the CAM layer", "ZDEPTH -4 LAY DRILL2 ARC 10 10 1 5 0 360", false,
       {15, 10, 1}, 0},
      {"2-D circle", "DIM2 ZDEPTH -4 LAY DRILL ARC 10 10 5 0 360", false, {15, 10, -4}, 0},
      {"class 1 circle", "ZDEPTH -4 LAY SPOT ARC 10 10 1 5 0 360", false, {15, 10, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    jobplan_hole_mode = 1;
    add_tool_entry("DRILL", 2, 5.0, 7);
    add_tool_entry("SPOT", 1, 5.0, 8);
    // Two tools share CAM layer 9, and the first one decides. Its radius 3 does not match the
    // circle of radius 5, although the second tool would, so that circle is no hole outline.
    add_tool_entry("DRILL2", 3, 3.0, 9);
    add_tool_entry("DRILL2B", 3, 5.0, 9);
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    ASSERT_EQ(element_count, 1);
    EXPECT_EQ(has_flag(at(0), flag_is_hole), c.hole);
    expect_point(end_point(at(0)), {single(c.at.x), c.at.y, c.at.z});
    EXPECT_EQ(top_or_depth(at(0)), c.top);
  }
  // Without the job plan's hole mode nothing is a hole.
  fresh();
  add_tool_entry("DRILL", 2, 5.0, 7);
  // The tool, the point and the circle are those of a hole, so the missing mode alone keeps both
  // at their drawn z values, 3 and 1.
  ASSERT_EQ(read("ZDEPTH -5 LAY DRILL POINT 1 2 3 ARC 10 10 1 5 0 360"), DrawingRead::complete);
  EXPECT_FALSE(has_flag(at(0), flag_is_hole));
  EXPECT_EQ(end_point(at(0)).z, 3.0);
  EXPECT_EQ(center_point(at(1)).z, 1.0);
}

// The axis lengths are full lengths: with 4 and 2 the points lie 2 and 1 from the centre. The
// first ellipse is turned by 90 degrees, so its start is 2 above the centre in y and its end 1 to
// the left in x.
TEST_F(KaldexRecords, Ellipses) {
  ASSERT_EQ(read("ELLIPSE 1 2 3 4 2 90 0 90 ELLIPSE 0 0 0 4 2 0 30 30 ELLIPSE 0 0 0 4 2 0 10 5\n"), DrawingRead::complete);
  ASSERT_EQ(kinds(), (std::vector<int>{kind_ellipse, kind_ellipse, kind_ellipse}));
  const Element& e = at(0);
  expect_point(center_point(e), {1, 2, 3});
  EXPECT_EQ(axis_length_a(e), 4.0);
  EXPECT_EQ(axis_length_b(e), 2.0);
  EXPECT_EQ(axis_angle(e), 90 / deg);
  EXPECT_EQ(direction(e), 1);
  expect_point(start_point(e), {1, 4, 3});
  expect_point(end_point(e), {0, 2, 3});
  // No full-circle test: equal angles stay an ellipse arc of no sweep.
  expect_point(start_point(at(1)), end_point(at(1)));
  // 10 to 5 degrees: the end parameter is 365 degrees.
  expect_point(end_point(at(2)), {2 * std::cos(365 / deg), std::sin(365 / deg), 0});

  fresh();
  // The scale doubles the centre, both axes and the depth but not the angles. The long axis
  // becomes 8, so the start lies at x = 2 + 4 = 6.
  ASSERT_EQ(read("SCALE 2 DIM2 ZDEPTH -1 ELLIPSE 1 1 4 2 0 0 90\n"), DrawingRead::complete);
  expect_point(center_point(at(0)), {2, 2, -2});
  EXPECT_EQ(axis_length_a(at(0)), 8.0);
  expect_point(start_point(at(0)), {6, 2, -2});
  expect_point(end_point(at(0)), {2, 4, -2});
}

// The pitch and the radius change are given per turn, and the sweep may be more than one turn or
// negative.
TEST_F(KaldexRecords, Helixes) {
  struct Case {
    const char* text;
    Point3 start, end;
    int direction;
    double sweep;
  };
  // With 720 degrees, pitch 5 and change -1 there are 2 turns: the radius goes from 10 to 8 and z
  // from 1 to 11. A sweep of -180 still climbs, by half the pitch. Radius 1 with a change of -5
  // would end at -4 and is held at 0.0005.
  for (Case c : {Case{"HELIX 0 0 1 10 0 720 5 -1", {10, 0, 1}, {8, 0, 11}, 1, 4 * pi},
                 Case{"HELIX 0 0 0 10 90 -180 2 0", {0, 10, 0}, {0, -10, 1}, -1, pi},
                 Case{"HELIX 0 0 0 1 0 360 0 -5", {1, 0, 0}, {0.0005, 0, 0}, 1, 2 * pi},
                 Case{"DIM2 ZDEPTH -2 HELIX 0 0 10 0 360 4 0", {10, 0, -2}, {10, 0, 2}, 1, 2 * pi},
                 Case{"SCALE 2 HELIX 0 0 0 1 0 360 1 1", {2, 0, 0}, {4, 0, 2}, 1, 2 * pi}}) {
    fresh(true);
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    ASSERT_EQ(kinds(), std::vector<int>{kind_helix}) << c.text;
    const Element& e = at(0);
    expect_point(start_point(e), c.start, c.text);
    expect_point(end_point(e), c.end, c.text);
    EXPECT_EQ(direction(e), c.direction) << c.text;
    // The sweep is stored without its sign, which the direction carries.
    EXPECT_NEAR(sweep(e), c.sweep, 1e-12) << c.text;
  }
  struct Short { const char* text; std::vector<int> kinds; };
  // A 3-D helix needs eight numbers, and seven make nothing. Where no number follows, the next
  // keyword is left to be read as a record of its own.
  for (Short c : {Short{"HELIX 0 0 0 1 0 360 1", {}}, Short{"HELIX POINT 1 1 1", {kind_point}}, Short{"HELIX", {}}}) {
    fresh(true);
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    EXPECT_EQ(kinds(), c.kinds) << c.text;
  }
  // A helix has no flat form here, so without 3-D shapes its numbers are consumed and no element
  // is made.
  fresh(false);
  ASSERT_EQ(read("HELIX 0 0 0 1 0 360 1 1\n"), DrawingRead::complete);
  EXPECT_EQ(element_count, 0);
}

// Two letters say whether a start and an end tangent are given. Those tangents come before the
// points and do not count towards the limit of 80 points.
TEST_F(KaldexRecords, Splines) {
  struct Case {
    const char* name;
    std::string text;
    int points; // -1: no element
    uint16_t word;
  };
  // The expected word is the point count shifted left by 4 plus flags. For 80 points that is
  // 0x500, and with the 3-D flag 0x1000 it is 0x1500. A start tangent adds 0x8004, an end tangent
  // 0x4008, and equal first and last points add 0x2000. So one point with both tangents gives
  // 0xF01C, a single point being closed on itself.
  const Case cases[] = {
      {"both tangents and one point", "SPLINE CC 1 0 0 0 1 0 5 5 5", 1, 0xF01C},
      {"both tangents and no point", "SPLINE CC 1 0 0 0 1 0", -1, 0},
      {"80 points", "SPLINE NN" + numbers(80, 3), 80, 0x1500},
      {"81 points", "SPLINE NN" + numbers(81, 3), -1, 0},
      {"a tangent and 80 points", "SPLINE CN" + numbers(81, 3), 80, 0x9504},
      {"lower-case end conditions", "SPLINE nc 0 0 0 0 1 0 1 1 1", 2, 0x5028},
      {"one end condition", "SPLINE C 1 0 0 2 2 2 2 2 2", 2, 0xB024},
      {"no tuples", "SPLINE NN POINT 1 2 3", -1, 0},
      {"end of file", "SPLINE", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    int spline = -1;
    // The text without tuples goes on with a POINT, so the element count alone would not tell
    // whether a spline was made.
    for (int i = 0; i < element_count; ++i)
      if (elem_kind(at(i)) == kind_spline) spline = i;
    if (c.points < 0) {
      EXPECT_EQ(spline, -1);
      continue;
    }
    ASSERT_EQ(spline, 0);
    EXPECT_EQ(spline_word(at(0)), c.word);
    EXPECT_EQ(node_count(at(0)), c.points);
    EXPECT_EQ(spline_tolerance(at(0)), 0.001);
  }

  fresh();
  ASSERT_EQ(read("SPLINE CC 1 0 0 0 1 0 5 5 5"), DrawingRead::complete);
  expect_point(start_tangent(at(0)), {1, 0, 0});
  expect_point(end_tangent(at(0)), {0, 1, 0});
  // After the two tangents a single tuple is left, so it is both the start and the end.
  expect_point(start_point(at(0)), {5, 5, 5});
  expect_point(end_point(at(0)), {5, 5, 5});

  // 2-D: the tangent comes first, unscaled with z 0; the points are scaled, at z_depth.
  fresh();
  ASSERT_EQ(read("SCALE 2 DIM2 ZDEPTH -3 SPLINE NC 0.5 1 1 1 2 2\n"), DrawingRead::complete);
  ASSERT_EQ(kinds(), std::vector<int>{kind_spline});
  // Two points give 0x20 and the end tangent 0x4008. The 3-D flag is absent because the drawing
  // has two dimensions.
  EXPECT_EQ(spline_word(at(0)), 0x4028);
  expect_point(end_tangent(at(0)), {0.5, 1, 0});
  expect_point(start_tangent(at(0)), {0, 0, 0});
  ASSERT_EQ(nodes(at(0)).size(), 2u);
  expect_point(nodes(at(0))[0], {2, 2, -6});
  expect_point(nodes(at(0))[1], {4, 4, -6});
  expect_point(start_point(at(0)), {2, 2, -6});
  expect_point(end_point(at(0)), {4, 4, -6});
}

// The point after each VIEW shows the plane that was current, and the plane count shows whether a
// plane was added.
TEST_F(KaldexRecords, Views) {
  struct Case {
    const char* name;
    std::string text;
    int plane;  // of the point
    int planes;
  };
  // With no numbers, a name can only select a plane that exists. Nine or more define a new one,
  // but for a known name they are ignored. Ten numbers give the axes and no origin, eight give
  // nothing. In the last text 1e39 is too large for single precision, so the plane is not added
  // and the current one stays.
  const Case cases[] = {
      {"a new view", "VIEW front 0 0 2 1 0 0 0 1 0 POINT 1 2 3", 3, 4},
      {"a built-in plane by name", "VIEW XZ_PLANE POINT 1 2 3", 2, 3},
      {"an unknown name", "VIEW NOWHERE POINT 1 2 3", 0, 3},
      {"an unknown name keeps the current plane", "VIEW XZ_PLANE VIEW NOWHERE POINT 1 2 3", 2, 3},
      {"8 numbers", "VIEW A 1 0 0 0 1 0 0 0 POINT 1 2 3", 0, 3},
      {"10 numbers", "VIEW A 1 0 0 0 1 0 0 0 1 5 POINT 1 2 3", 3, 4},
      {"an existing name with numbers", "VIEW A 1 0 0 0 1 0 0 0 1 VIEW XY_PLANE VIEW A 0 1 0 1 0 0 0 0 1 POINT 1 2 3",
       3, 4},
      {"2-D drawing", "DIM2 VIEW A 1 0 0 0 1 0 0 0 1\nPOINT 1 2", 0, 3},
      {"inside a pattern definition", "PATDEF P VIEW A 1 0 0 0 1 0 0 0 1\nENDDEF POINT 1 2 3", 0, 3},
      {"numbers that are not finite", "VIEW A 1 0 0 0 1e39 0 0 0 1 POINT 1 2 3", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    ASSERT_EQ(kinds(), std::vector<int>{kind_point});
    EXPECT_EQ(plane_index(at(0)), c.plane);
    EXPECT_EQ(plane_count(), c.planes);
  }

  // Rows are normalised; 12 numbers give the origin, which the scale leaves alone.
  fresh();
  // The second VIEW SIDE has other axes but a known name, so the four planes and the rows checked
  // below also show that the first definition was not overwritten.
  ASSERT_EQ(read("SCALE 2 VIEW SIDE 0 0 2 1 0 0 0 3 0 5 6 7 VIEW SIDE 1 0 0 0 1 0 0 0 1"), DrawingRead::complete);
  ASSERT_EQ(plane_count(), 4);
  const PlaneTransform t = plane_transform(*plane_record(3));
  EXPECT_EQ(plane_name(*plane_record(3)), "SIDE");
  expect_point(t.rows[0], {0, 0, 1});
  expect_point(t.rows[2], {0, 1, 0});
  expect_point(t.origin, {5, 6, 7});
}

// ENDDEF moves the elements drawn since PATDEF out of the drawing into the pattern, in their
// order. The last ENDDEF has no open definition and must leave the point 7 8 9 in place.
TEST_F(KaldexRecords, PatternDefinitions) {
  ASSERT_EQ(read("PATDEF abcdefghij POINT 1 2 3 POINT 4 5 6 ENDDEF POINT 7 8 9 ENDDEF\n"), DrawingRead::complete);
  ASSERT_EQ(element_count, 1);
  ASSERT_EQ(pattern_count, 1);
  const PatternDefinition& d = pattern_table[0];
  EXPECT_EQ(pattern_name(d), "ABCDEFGH");
  ASSERT_EQ(pattern_element_count(d), 2);
  expect_point(end_point(*d.pattern_elements[0]), {1, 2, 3});
  expect_point(end_point(*d.pattern_elements[1]), {4, 5, 6});

  struct Case { const char* name; std::string text; int elements; int patterns; };
  std::string fifty;
  // Fifty definitions fill the pattern table, and each needs an element of its own because an
  // empty one would not take a place.
  for (int i = 0; i < 50; ++i) fifty += "PATDEF P" + std::to_string(i) + " POINT 0 0 0 ENDDEF\n";
  // A definition left open, or replaced by a second PATDEF, leaves its points in the drawing. The
  // 51st is different: its two points are released at ENDDEF, and only the point drawn after it
  // remains.
  const Case cases[] = {
      {"an empty definition is not kept", "PATDEF A ENDDEF POINT 1 1 1", 1, 0},
      {"a definition left open", "PATDEF A POINT 1 1 1", 1, 0},
      {"the name is the next token, even a keyword", "PATDEF\nPOINT 1 1 1\nPOINT 2 2 2 ENDDEF", 0, 1},
      {"PATDEF starts over", "PATDEF A POINT 1 1 1 PATDEF B POINT 2 2 2 ENDDEF", 1, 1},
      {"the 51st definition is discarded", fifty + "PATDEF X\nPOINT 1 1 1 POINT 2 2 2 ENDDEF POINT 3 3 3", 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    EXPECT_EQ(element_count, c.elements);
    EXPECT_EQ(pattern_count, c.patterns);
  }
  fresh();
  ASSERT_EQ(read("PATDEF A POINT 1 1 1 PATDEF B POINT 2 2 2 ENDDEF"), DrawingRead::complete);
  // B was written into the slot A had opened, so it stands at index 0, while the point of A stays
  // as an ordinary element.
  EXPECT_EQ(pattern_name(pattern_table[0]), "B");
  expect_point(end_point(at(0)), {1, 1, 1});
}

// The numbers after the name are the insertion point, the rotation in degrees and the factors. The
// texts differ in how many are given, which decides what the missing factors become.
TEST_F(KaldexRecords, PatternInstances) {
  // The point of the definition moves into the pattern, so an element counted below can only be
  // the instance. SCALE 2 makes a missing factor 2 and not 1.
  const std::string def = "SCALE 2 PATDEF A POINT 0 0 0 ENDDEF ";
  struct Case {
    const char* name;
    bool use_3d;
    std::string text;
    bool made;
    double rotation;
    Point3 factors;
  };
  // One factor holds for all three axes, but two set x and y and leave z at the scale. Fewer than
  // three numbers, an unknown name or a rotation that overflows make no instance.
  const Case cases[] = {
      {"three numbers", true, def + "PATTERN a 1 2 3", true, 0, {2, 2, 2}},
      {"rotation and one factor", true, def + "PATTERN A 1 2 3 90 2", true, pi / 2, {4, 4, 4}},
      {"two factors", true, def + "PATTERN A 1 2 3 0 2 3", true, 0, {4, 6, 2}},
      {"three factors", true, def + "PATTERN A 1 2 3 0 2 3 4", true, 0, {4, 6, 8}},
      {"two numbers", true, def + "PATTERN A 1 2", false, 0, {}},
      {"an unknown name", true, def + "PATTERN B 1 2 3", false, 0, {}},
      {"without 3-D shapes", false, def + "PATTERN A 1 2 3", false, 0, {}},
      {"numbers that are not finite", true, def + "PATTERN A 1 2 3 1e39", false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(c.use_3d);
    ASSERT_EQ(read(c.text), DrawingRead::complete);
    ASSERT_EQ(element_count, c.made ? 1 : 0);
    if (!c.made) continue;
    const Element& e = at(0);
    EXPECT_EQ(elem_kind(e), kind_pattern);
    EXPECT_EQ(pattern_index(e), 0);
    expect_point(insert_point(e), {2, 4, 6});
    expect_point(scale_factors(e), c.factors);
    expect_point(repeat_step(e), {0, 0, 0});
    EXPECT_NEAR(rotation(e), c.rotation, 1e-15);
    EXPECT_EQ(repeat_mode(e), 0);
    EXPECT_EQ(repeat_count(e), 0);
  }
  // The insertion point has three numbers in a 2-D drawing as well.
  fresh(true);
  ASSERT_EQ(read("DIM2 PATDEF A POINT 0 0 ENDDEF PATTERN A 1 2 3"), DrawingRead::complete);
  ASSERT_EQ(element_count, 1);
  expect_point(insert_point(at(0)), {1, 2, 3});
}

// The number 1e39 fits a double but is infinite in single precision, in which the coordinates are
// read. What is lost depends on the record: one point, the segments touching it, or the whole
// curve.
TEST_F(KaldexRecords, NumbersThatAreNotFiniteMakeNoElement) {
  struct Case { const char* text; bool use_3d; std::vector<int> kinds; };
  // Without 3-D shapes a bad second point costs the two segments that meet there, and the one from
  // 2 to 3 remains. With them a bad fourth point removes the polyline already begun, and the rest
  // of the record is consumed without effect.
  for (Case c : {Case{"POINT 1e39 0 0", false, {}}, Case{"POINT -1e39 0 0 1 2 3", false, {kind_point}},
                 Case{"LINE 0 0 0 1e39 0 0 2 0 0 3 0 0", false, {kind_line}},
                 Case{"LINE 0 0 0 1 0 0 2 0 0 3 0 1e39 4 0 0", true, {}},
                 Case{"LINE 0 0 0 1e39 0 0", true, {}},
                 Case{"ARC 0 0 0 1e39 0 90", false, {}}, Case{"ARC 0 0 0 1 0 1e39", false, {}},
                 Case{"ARC 0 0 0 1 0 90 1 0 0 0 1 0 0 0 1e39", true, {}},
                 Case{"ELLIPSE 0 0 0 2 1 1e39 0 90", false, {}},
                 Case{"HELIX 0 0 0 1 0 1e39 1 0", true, {}},
                 Case{"SPLINE NN 0 0 0 1e39 1 1 2 2 2", false, {}},
                 Case{"SCALE 1e39 POINT 1 1 1", false, {kind_point}}}) {
    fresh(c.use_3d);
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    EXPECT_EQ(kinds(), c.kinds) << c.text;
    // Only the built-in planes may be left, also after the arc whose last axis number is infinite:
    // its axes are refused before a plane is made from them.
    EXPECT_EQ(plane_count(), 3) << c.text;
    for (int i = 0; i < element_count; ++i) {
      EXPECT_TRUE(testing::finite_point(start_point(at(i)))) << c.text;
      EXPECT_TRUE(testing::finite_point(end_point(at(i)))) << c.text;
    }
  }
  // The finite segment of a line record is kept; a SCALE that is not finite leaves the scale 1.
  fresh();
  ASSERT_EQ(read("LINE 0 0 0 1e39 0 0 2 0 0 3 0 0"), DrawingRead::complete);
  expect_point(start_point(at(0)), {2, 0, 0});
  fresh();
  ASSERT_EQ(read("SCALE 1e39 POINT 1 1 1"), DrawingRead::complete);
  expect_point(end_point(at(0)), {1, 1, 1});
}

// The angles are finite but so large that adding 2 pi does not change them, and stepping turn by
// turn would not end. The test passes only if each read ends with finite points.
TEST_F(KaldexRecords, HugeAnglesEnd) {
  struct Case { const char* text; int kind; };
  // With 3e38 as the first angle the reduced difference is lost in rounding, both angles become
  // equal, and the arc turns into a circle. From 0 to 1e17 the first angle is small, so the
  // remainder survives as a real sweep and the arc stays an arc.
  for (Case c : {Case{"ARC 0 0 0 1 3e38 -3e38", kind_circle}, Case{"ARC 0 0 0 1 -3e38 3e38", kind_circle},
                 Case{"ARC 0 0 0 1 1e20 0", kind_circle}, Case{"ARC 0 0 0 1 0 1e17", kind_arc},
                 Case{"ELLIPSE 0 0 0 2 1 3e38 3e38 -3e38", kind_ellipse},
                 Case{"HELIX 0 0 0 1 3e38 3e38 1 0", kind_helix}, Case{"HELIX 0 0 0 1 0 -3e38 1 1", kind_helix}}) {
    fresh(true);
    ASSERT_EQ(read(c.text), DrawingRead::complete) << c.text;
    ASSERT_EQ(kinds(), std::vector<int>{c.kind}) << c.text;
    EXPECT_TRUE(testing::finite_point(start_point(at(0)))) << c.text;
    EXPECT_TRUE(testing::finite_point(end_point(at(0)))) << c.text;
  }
}

} // namespace
} // namespace translator
