// Each entity kind both ways: a DXF file written with dxflib, converted to KALDEX, read back
// through the translator's reader and written as DXF again, lands where it started.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxfbridge/bridge_fixture_test.h"
#include "dxfbridge/conversions.h"
#include "dxfbridge/kaldex_text.h"
#include "dxfbridge/nurbs.h"

namespace dxfbridge::testing {
namespace {

// A plane leaning 45 degrees about the X axis. By DXF's arbitrary axis rule its own x axis is
// world Z cross the normal, (-1, 0, 0), and its y axis (0, -0.707, 0.707), so coordinates given in
// this plane differ from world coordinates in every axis.
const Vec3 tilted = unit({0, 1, 1});
// Looking down still gives a plane parallel to the base plane, but its x axis is (-1, 0, 0): the
// centre (1, 1, 4) in these coordinates is (-1, 1, -4) in the world. It catches code that treats
// every horizontal plane as the base plane.
const Vec3 down{0, 0, -1};
const double pi = std::numbers::pi;

struct KindCase {
  const char* name;
  std::vector<DxfEntity> entities;
  std::vector<DxfEntity> expected; // after DXF -> KALDEX -> DXF; empty: the same entities
};

// The bulged polylines are the cases that do not come back as they were: their segments return as
// separate lines and arcs. Bulge 1 from (10, 0) to (10, 10) is a half circle about (10, 5) from
// -90 to 90 degrees. Bulge -1 from (0, 0) to (0, 4) runs clockwise through the left side, and
// since a DXF arc is counterclockwise it is expected from 90 to 270 degrees.
std::vector<KindCase> kind_cases() {
  return {
      {"point", {point_at({1, 2, 3})}, {}},
      {"line", {line_from({0, 0, 0}, {10, -5, 2.5})}, {}},
      {"arc", {arc_at({1, 2, 0.5}, 3, 30, 120)}, {}},
      {"arc across 0 degrees", {arc_at({0, 0, 0}, 2, 350, 10)}, {}},
      {"arc extruded downwards", {arc_at({1, 1, 4}, 3, 30, 120, down)}, {}},
      {"arc on a tilted plane", {arc_at({1, 2, 3}, 4, 10, 200, tilted)}, {}},
      {"circle", {circle_at({5, 5, 1}, 2)}, {}},
      {"circle on a tilted plane", {circle_at({5, 5, 1}, 2, tilted)}, {}},
      {"full ellipse", {ellipse_at({1, 1, 0}, {4, 3, 0}, 0.5, 0, 2 * pi)}, {}},
      {"partial ellipse", {ellipse_at({0, 0, 2}, {0, 4, 0}, 0.25, 0.5, 2.5)}, {}},
      {"ellipse on a tilted plane", {ellipse_at({1, 2, 3}, {3, 0, 0}, 0.5, 1, 4, tilted)}, {}},
      {"closed 2-D polyline", {polyline_of({{{0, 0, 1}}, {{10, 0, 1}}, {{10, 5, 1}}, {{0, 5, 1}}}, true, false)}, {}},
      {"2-D polyline on a tilted plane", {polyline_of({{{0, 0, 1}}, {{10, 0, 1}}, {{10, 5, 1}}}, false, false, tilted)}, {}},
      {"polyline with a bulge",
       {polyline_of({{{0, 0, 0}}, {{10, 0, 0}, 1.0}, {{10, 10, 0}}, {{0, 10, 0}}}, false, false)},
       {line_from({0, 0, 0}, {10, 0, 0}), arc_at({10, 5, 0}, 5, -90, 90), line_from({10, 10, 0}, {0, 10, 0})}},
      {"clockwise bulge", {polyline_of({{{0, 0, 0}, -1.0}, {{0, 4, 0}}}, false, false)}, {arc_at({0, 2, 0}, 2, 90, 270)}},
      {"3-D polyline", {polyline_of({{{0, 0, 0}}, {{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 10}}}, false, true)}, {}},
  };
}

// Adds the round trip that most tests here start from. It uses fixed file names, so each call
// overwrites the files of the one before and a test can call it in a loop.
class Conversions : public BridgeTest {
protected:
  // DXF -> KALDEX -> DXF; the KALDEX text in `cam`.
  DxfDrawing both_ways(const DxfDrawing& d, std::string& cam, Outcome& to_cam) {
    write_dxf("in.dxf", d);
    to_cam = convert_dxf_to_cam(path("in.dxf"), path("mid.cam"), false);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a drawing. After a failure the remaining steps still run.
    EXPECT_TRUE(to_cam.ok) << to_cam.error;
    cam = read_file(path("mid.cam"));
    // No ContourJoin is passed, and its default is not to join, so lines and arcs that meet stay
    // separate entities and can be compared one by one.
    const Outcome back = convert_cam_to_dxf(path("mid.cam"), path("out.dxf"), DxfVersion::r2000);
    EXPECT_TRUE(back.ok) << back.error;
    return read_dxf("out.dxf");
  }
};

TEST_F(Conversions, EveryKindComesBackWhereItWas) {
  for (const KindCase& c : kind_cases()) {
    DxfDrawing d;
    d.entities = c.entities;
    std::string cam;
    Outcome o;
    const DxfDrawing back = both_ways(d, cam, o);
    EXPECT_TRUE(same_entities(back.entities, c.expected.empty() ? c.entities : c.expected)) << c.name << "\n" << cam;
  }
}

// The largest distance from points along the curve of `got` to the curve of `want`, both given
// by control points (the curve of `want` taken as a fine polyline).
double curve_distance(const DxfEntity& got, const DxfEntity& want) {
  std::vector<Vec3> along;
  const auto [lo, hi] = nurbs_domain(want);
  constexpr int steps = 20000;
  for (int i = 0; i <= steps; ++i) along.push_back(nurbs_point(want, lo + (hi - lo) * i / steps));
  double worst = 0.0;
  const auto [glo, ghi] = nurbs_domain(got);
  for (int i = 0; i <= 200; ++i) {
    const Vec3 p = nurbs_point(got, glo + (ghi - glo) * i / 200);
    double best = 1e300;
    for (size_t k = 1; k < along.size(); ++k) {
      const Vec3 ab = along[k] - along[k - 1];
      // Projects p onto the line through the segment and clamps to its ends. With ab = (2, 0, 0)
      // and p at (3, 1, 0) from the segment's start, t is 6/4 = 1.5 and becomes 1, so the distance
      // is taken to the end point.
      const double t = std::clamp(dot(p - along[k - 1], ab) / dot(ab, ab), 0.0, 1.0);
      best = std::min(best, length(p - (along[k - 1] + t * ab)));
    }
    worst = std::max(worst, best);
  }
  return worst;
}

TEST_F(Conversions, SplinesComeBackAlongTheirCurveAsCompleteBSplines) {
  DxfEntity bezier;
  bezier.kind = EntityKind::spline;
  bezier.control_points = {{{0, 0, 0}, 1}, {{1, 3, 0}, 1}, {{4, 3, 0}, 1}, {{5, 0, 0}, 1}};
  // A cubic needs four more knots than control points: 4 points, 8 knots. Fourfold end knots make
  // the curve start and end on its first and last control point.
  bezier.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  // Fit points that do not lie on the curve of the control points: the control points count.
  DxfEntity both = bezier;
  both.fit_points = {{0, 0, 0}, {2.5, 4, 0}, {5, 0, 0}};
  // A closed rational curve, periodic knots.
  DxfEntity ring;
  ring.kind = EntityKind::spline;
  ring.closed = true;
  // Six points around an ellipse-like ring, with the first three repeated at the end (i = 6, 7, 8
  // wrap to 0, 1, 2) so that a cubic closes smoothly. The weights alternate between 1 and 0.6,
  // which makes the curve rational, and the repeated points repeat their weights too.
  for (int i = 0; i < 9; ++i) {
    const double a = (i % 6) * pi / 3;
    ring.control_points.push_back({{40 * std::cos(a), 25 * std::sin(a), 0}, (i % 6) % 2 == 0 ? 1.0 : 0.6});
  }
  // 9 control points and degree 3 call for 13 knots. Evenly spaced from 0 to 12, they leave 3 to 9
  // as the range over which the curve is defined, so the curve does not begin at the first knot.
  for (int i = 0; i < 13; ++i) ring.knots.push_back(i);
  const DxfEntity through_points = spline_through_fit_points(fit_spline({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {5, 5, 0}}));
  for (const DxfEntity& source : {bezier, both, ring, through_points}) {
    DxfDrawing d;
    d.entities = {source};
    std::string cam;
    Outcome o;
    const DxfDrawing back = both_ways(d, cam, o);
    // Lines about entities not carried come after the notes, so finding this note last also shows
    // that nothing was dropped.
    EXPECT_EQ(o.messages.back(), "1 SPLINE traced through points of the curve, within 0.001 drawing units of it");
    // A source may come back as several splines, so each piece is tested by itself; the check for
    // an empty result keeps the loop from passing without testing anything.
    ASSERT_FALSE(back.entities.empty());
    for (const DxfEntity& piece : back.entities) {
      ASSERT_EQ(piece.kind, EntityKind::spline);
      ASSERT_TRUE(nurbs_valid(piece));
      EXPECT_EQ(piece.degree, 3);
      EXPECT_LT(curve_distance(piece, source), default_spline_tolerance) << cam;
      // The curve written runs through the fit points written with it.
      const auto [lo, hi] = nurbs_domain(piece);
      EXPECT_LT(length(nurbs_point(piece, lo) - piece.fit_points.front()), 1e-9);
      EXPECT_LT(length(nurbs_point(piece, hi) - piece.fit_points.back()), 1e-9);
    }
  }
  // A coarser tolerance takes fewer points.
  write_dxf("in.dxf", DxfDrawing{{ring}, {}, {}, {}, -1, 0});
  ASSERT_TRUE(convert_dxf_to_cam(path("in.dxf"), path("fine.cam"), false).ok);
  const Outcome coarse = convert_dxf_to_cam(path("in.dxf"), path("coarse.cam"), false, 0.1);
  ASSERT_TRUE(coarse.ok);
  EXPECT_EQ(coarse.messages.back(), "1 SPLINE traced through points of the curve, within 0.1 drawing units of it");
  // File size stands in for the number of points: with a tolerance 100 times coarser the file must
  // shrink to less than a fifth.
  EXPECT_LT(read_file(path("coarse.cam")).size() * 5, read_file(path("fine.cam")).size());
}

TEST(SplineThroughFitPoints, RunsThroughEveryPointOnceRepeatsAreMerged) {
  const std::vector<Vec3> points = {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}, {20, 0, 0}, {20, 0, 0}, {30, 5, 2}, {40, 0, 0}};
  // Four inputs: seven points of which three coincide, the same points with end tangents, and the
  // shortest runs of two and of three points, where there are few or no inner points to shape the
  // curve.
  for (const DxfEntity& given : {fit_spline(points), fit_spline(points, {1, 0, 0}, {0, -1, 0}),
                                 fit_spline({{0, 0, 0}, {1, 1, 0}}), fit_spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}})}) {
    const DxfEntity s = spline_through_fit_points(given);
    ASSERT_TRUE(nurbs_valid(s));
    for (size_t i = 1; i < s.fit_points.size(); ++i) EXPECT_GT(length(s.fit_points[i] - s.fit_points[i - 1]), 0.0);
    // Each fit point lies on the curve.
    for (const Vec3& p : s.fit_points) {
      const auto [lo, hi] = nurbs_domain(s);
      double nearest = 1e300;
      // The nearest of 100001 samples is taken. The longest curve here is roughly 45 units or a
      // little more, so samples lie about 0.0005 apart on average, and the limit of 1e-3 below
      // leaves room for that spacing.
      for (int i = 0; i <= 100000; ++i) nearest = std::min(nearest, length(nurbs_point(s, lo + (hi - lo) * i / 100000) - p));
      EXPECT_LT(nearest, 1e-3) << p.x << " " << p.y;
    }
    // Runs just for the input given with tangents. Both tangents have length 1, so the plain
    // difference compares directions without scaling.
    if (length(given.start_tangent) > 0.0) {
      const auto [lo, hi] = nurbs_domain(s);
      EXPECT_LT(length(nurbs_tangent(s, lo) - given.start_tangent), 1e-4);
      EXPECT_LT(length(nurbs_tangent(s, hi) - given.end_tangent), 1e-4);
    }
  }
  // Two equal points merge into one, and one point makes no curve: the result has no control
  // points.
  EXPECT_EQ(spline_through_fit_points(fit_spline({{1, 1, 1}, {1, 1, 1}})).control_points.size(), 0u);
}

TEST_F(Conversions, TiltedEntitiesGoOnViewPlanesOfTheirExtrusion) {
  DxfDrawing d;
  // Three entities lie off the base plane but on two planes between them; the last circle shares
  // the plane of the arc, so its plane must be found again and not defined a second time.
  d.entities = {arc_at({1, 2, 3}, 4, 10, 200, tilted), circle_at({0, 0, 0}, 1, down), line_from({0, 0, 0}, {1, 0, 0}),
                circle_at({0, 0, 1}, 2, tilted)};
  std::string cam;
  Outcome o;
  both_ways(d, cam, o);
  // Two planes, defined before anything else, selected around the entities that lie in them.
  EXPECT_NE(cam.find("VIEW OCS1, -1, 0, 0,\r\n    0, -0.70710677, 0.70710677,\r\n    0, 0.70710677, 0.70710677\r\n"),
            std::string::npos)
      << cam;
  EXPECT_NE(cam.find("VIEW OCS2, -1, 0, 0,"), std::string::npos) << cam;
  EXPECT_NE(cam.find("VIEW OCS1\r\nARC "), std::string::npos) << cam;
  // The circle is written as an arc from 0 to 360 degrees, and the base plane is selected again
  // before the line. Without that the line would be read in the coordinates of OCS2, with x
  // reversed.
  EXPECT_NE(cam.find("VIEW OCS2\r\nARC 0, 0, 0, 1, 0, 360\r\nVIEW XY_PLANE\r\nLINE"), std::string::npos) << cam;
  EXPECT_EQ(cam.find("OCS3"), std::string::npos) << cam;
}

TEST_F(Conversions, BlocksBecomePatternDefinitionsAndInsertsPatterns) {
  DxfDrawing d;
  DxfBlock bolt;
  bolt.name = "Bolt hole";
  // The base point lies off the origin so that a conversion that forgets to subtract it fails: the
  // circle's centre moves from (1, 1) to (0, 0), and the line from (0, 1)-(2, 1) to (-1, 0)-(1,
  // 0).
  bolt.base = {1, 1, 0};
  bolt.entities = {circle_at({1, 1, 0}, 0.5), line_from({0, 1, 0}, {2, 1, 0})};
  d.blocks = {bolt};
  DxfEntity grid = insert_of("Bolt hole", {10, 0, 0}, 90, {1, 1, 1});
  grid.columns = 2;
  grid.rows = 3;
  grid.column_spacing = 5;
  grid.row_spacing = 7;
  DxfEntity on_tilted_plane = insert_of("Bolt hole", {1, 2, 3}, 20, {1, 1, 1});
  on_tilted_plane.extrusion = tilted;
  d.entities = {insert_of("Bolt hole", {20, 20, 1}, 30, {2, 2, 0.5}), grid, on_tilted_plane};
  std::string cam;
  Outcome o;
  const DxfDrawing back = both_ways(d, cam, o);
  // The name is put in upper case, its blank becomes an underscore, and it is cut to eight
  // characters, so the block has to be looked up under the new name.
  const DxfBlock* block = find_block(back, "BOLT_HOL");
  ASSERT_NE(block, nullptr) << cam;
  // The block's base point is taken off its entities: KALDEX places patterns by their origin.
  EXPECT_TRUE(same_entities(block->entities, {circle_at({0, 0, 0}, 0.5), line_from({-1, 0, 0}, {1, 0, 0})}));
  // A grid of 2 columns and 3 rows, turned by 90 degrees: one pattern per copy.
  std::vector<DxfEntity> want{insert_of("BOLT_HOL", {20, 20, 1}, 30, {2, 2, 0.5})};
  // Turning by 90 degrees sends a column step (5, 0) to (0, 5) and a row step (0, 7) to (-7, 0).
  // Row 2, column 1 therefore lands at (10 - 14, 5) = (-4, 5).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col) want.push_back(insert_of("BOLT_HOL", {10.0 - 7 * row, 5.0 * col, 0}, 90, {1, 1, 1}));
  want.push_back(on_tilted_plane);
  want.back().block = "BOLT_HOL";
  EXPECT_TRUE(same_entities(back.entities, want)) << cam;
  EXPECT_NE(cam.find("PATDEF BOLT_HOL\r\nLAY 0\r\nARC 0, 0, 0, 0.5, 0, 360\r\n"), std::string::npos) << cam;
  ASSERT_FALSE(o.messages.empty());
  EXPECT_NE(std::find(o.messages.begin(), o.messages.end(), "block \"Bolt hole\" is written as pattern BOLT_HOL"),
            o.messages.end());
}

TEST_F(Conversions, LayerNamesKaldexCannotHoldAreMappedAndReported) {
  DxfDrawing d;
  // The last literal is split after \xdf because a hex escape takes in every hex digit that
  // follows, and the next letter, e, is one. The bytes are Latin-1 for a capital A umlaut and a
  // sharp s, expected below as A and SS.
  d.layers = {"0", "Outer wall", "PROFILE", "a,b", "\xc4u\xdf" "ere", "CONTOUR_OF_THE_PLATE_TOP", "CONTOUR_OF_THE_PLATE_BOTTOM",
              "A_B"};
  for (const std::string& layer : d.layers) {
    DxfEntity e = point_at({1, 1, 1});
    e.layer = layer;
    d.entities.push_back(e);
  }
  std::string cam;
  Outcome o;
  const DxfDrawing back = both_ways(d, cam, o);
  // "a,b" would become A_B, but a layer of that very name exists, so the altered name gives way
  // even though it comes first. The two long names agree in their first 19 characters; the second
  // is cut to 17 to make room for ~2, which keeps it at 19.
  const std::vector<std::string> want{"0",   "OUTER_WALL",          "PROFILE",
                                      "A_B~2", "AUSSERE",            "CONTOUR_OF_THE_PLAT",
                                      "CONTOUR_OF_THE_PL~2", "A_B"};
  // Fatal, because the loop below pairs each entity with the layer at the same index.
  ASSERT_EQ(back.entities.size(), want.size()) << cam;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(back.entities[i].layer, want[i]) << d.layers[i];
  const std::vector<std::string> reported{"layer \"Outer wall\" is written as OUTER_WALL",
                                          "layer \"a,b\" is written as A_B~2",
                                          "layer \"CONTOUR_OF_THE_PLATE_TOP\" is written as CONTOUR_OF_THE_PLAT",
                                          "layer \"CONTOUR_OF_THE_PLATE_BOTTOM\" is written as CONTOUR_OF_THE_PL~2"};
  for (const std::string& line : reported)
    EXPECT_NE(std::find(o.messages.begin(), o.messages.end(), line), o.messages.end()) << line;
}

TEST_F(Conversions, UnitsAreReported) {
  DxfDrawing d;
  d.entities = {point_at({0, 0, 0})};
  // -1 stands for a drawing without the header entry, and 99 is a number without a unit name. The
  // message is expected first, ahead of any note.
  const struct {
    int insunits;
    const char* message;
  } cases[] = {{-1, "the drawing does not state its units ($INSUNITS)"},
               {4, "drawing units: millimetres ($INSUNITS 4)"},
               {1, "drawing units: inches ($INSUNITS 1)"},
               {99, "drawing units: unknown ($INSUNITS 99)"}};
  for (const auto& c : cases) {
    d.insunits = c.insunits;
    std::string cam;
    Outcome o;
    both_ways(d, cam, o);
    ASSERT_FALSE(o.messages.empty());
    EXPECT_EQ(o.messages.front(), c.message);
  }
}

TEST_F(Conversions, R12HasNoEllipseNorSplineAndGetsPolylinesAlongThem) {
  DxfDrawing d;
  // Half an ellipse with half axes 4 and 2, a spline, and a circle, which R12 does have and which
  // must pass through unreplaced.
  d.entities = {ellipse_at({0, 0, 0}, {4, 0, 0}, 0.5, 0, pi), fit_spline({{0, 0, 0}, {1, 2, 0}, {3, 1, 0}}),
                circle_at({1, 1, 0}, 1)};
  write_dxf("in.dxf", d);
  ASSERT_TRUE(convert_dxf_to_cam(path("in.dxf"), path("mid.cam"), false).ok);
  const Outcome o = convert_cam_to_dxf(path("mid.cam"), path("out.dxf"), DxfVersion::r12);
  ASSERT_TRUE(o.ok) << o.error;
  // The whole list is compared, so an extra message, such as one about the circle, would fail the
  // test too.
  EXPECT_EQ(o.messages, (std::vector<std::string>{"1 ELLIPSE written as 3-D POLYLINE (DXF R12 has no ELLIPSE)",
                                                 "1 SPLINE written as 3-D POLYLINE (DXF R12 has no SPLINE)"}));
  const std::string text = read_file(path("out.dxf"));
  // AC1009 is the version mark of R12 in a DXF header.
  EXPECT_NE(text.find("AC1009"), std::string::npos);
  const DxfDrawing back = read_dxf("out.dxf");
  ASSERT_EQ(back.entities.size(), 3u);
  const DxfEntity& ellipse = back.entities[0];
  ASSERT_EQ(ellipse.kind, EntityKind::polyline);
  EXPECT_TRUE(ellipse.is_3d);
  // Every vertex on the half ellipse, the chord never further from it than the tolerance.
  ASSERT_GT(ellipse.vertices.size(), 8u);
  // Points of this ellipse satisfy x²/16 + y²/4 = 1. The margin of 1e-5 allows for the single
  // precision of the KALDEX numbers in between.
  for (const PolylineVertex& v : ellipse.vertices)
    EXPECT_NEAR(v.p.x * v.p.x / 16 + v.p.y * v.p.y / 4, 1.0, 1e-5) << v.p.x << " " << v.p.y;
  for (size_t i = 1; i < ellipse.vertices.size(); ++i) {
    const Vec3 mid = 0.5 * (ellipse.vertices[i - 1].p + ellipse.vertices[i].p);
    // Dividing by the half axes turns the ellipse into a unit circle, where the angle of the
    // midpoint is the curve parameter. A midpoint (2.8, 1.4) gives 45 degrees and the curve point
    // (2.828, 1.414). That point need not be the nearest one, so the distance is at worst
    // overstated.
    const double t = std::atan2(mid.y / 2, mid.x / 4);
    EXPECT_LT(length(mid - Vec3{4 * std::cos(t), 2 * std::sin(t), 0}), curve_chord_tolerance * 1.01);
  }
  const std::vector<PolylineVertex>& spline = back.entities[1].vertices;
  ASSERT_GT(spline.size(), 3u);
  EXPECT_LT(length(spline.front().p - Vec3{0, 0, 0}), 1e-6);
  EXPECT_LT(length(spline.back().p - Vec3{3, 1, 0}), 1e-6);
  EXPECT_TRUE(same_entities({back.entities[2]}, {circle_at({1, 1, 0}, 1)}));
}

TEST_F(Conversions, WhatKaldexCannotCarryIsCountedAndStrictRefusesIt) {
  // A KALDEX number of 1000000 or more means "not set": such an entity cannot be carried.
  DxfDrawing d;
  d.entities = {point_at({0, 0, 0}), line_from({0, 0, 0}, {2.0e6, 0, 0}), circle_at({0, 0, 0}, 0)};
  write_dxf("in.dxf", d);
  Outcome o = convert_dxf_to_cam(path("in.dxf"), path("mid.cam"), false);
  ASSERT_TRUE(o.ok) << o.error;
  for (const char* line : {"not carried: LINE (a number of 1000000 or more) 1", "not carried: CIRCLE (no radius) 1"})
    EXPECT_NE(std::find(o.messages.begin(), o.messages.end(), line), o.messages.end()) << line;
  // The exact text shows that the two refused entities leave no trace, not even a layer or view
  // line.
  EXPECT_EQ(read_file(path("mid.cam")), "SCALE 1.0\r\nDIM 3\r\nLAY 0\r\nPOINT 0, 0, 0\r\n");

  o = convert_dxf_to_cam(path("in.dxf"), path("strict.cam"), true);
  EXPECT_FALSE(o.ok);
  // The list follows the order of the type names and not that of the drawing, where the line comes
  // before the circle.
  EXPECT_EQ(o.error, path("in.dxf") + ": KALDEX cannot carry 2 entities (CIRCLE (no radius) 1, LINE (a number of 1000000 or more) 1); "
                                      "nothing written (--strict)");
  EXPECT_FALSE(fs::exists(path("strict.cam")));
}

// A reader keeps 10000 elements: more are told (or refused with --strict); inserts that ask for
// more copies fail the conversion before they are written.
TEST_F(Conversions, MoreElementsThanAReaderKeepsAreToldAndCopiesAreBounded) {
  DxfDrawing d;
  // The loop includes its upper bound, so it makes 10001 points, exactly one more than a reader
  // keeps.
  for (int i = 0; i <= kaldex_element_capacity; ++i) d.entities.push_back(point_at({double(i), 0, 0}));
  write_dxf("in.dxf", d);
  Outcome o = convert_dxf_to_cam(path("in.dxf"), path("out.cam"), false);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_NE(std::find(o.messages.begin(), o.messages.end(),
                      "10001 elements written; a KALDEX reader keeps 10000, the others cannot be read back"),
            o.messages.end())
      << ::testing::PrintToString(o.messages);
  o = convert_dxf_to_cam(path("in.dxf"), path("strict.cam"), true);
  EXPECT_EQ(o.error, path("in.dxf") + ": 10001 elements, more than the 10000 a KALDEX reader keeps; nothing written (--strict)");

  DxfDrawing grids;
  DxfBlock b;
  b.name = "HOLE";
  b.entities = {circle_at({0, 0, 0}, 1)};
  grids.blocks = {b};
  // 2000 inserts of 100 by 100 copies make 20000000. Each insert alone asks for 10000, which is
  // not above the limit, so the sum over all inserts has to be checked.
  for (int i = 0; i < 2000; ++i) {
    DxfEntity grid = insert_of("HOLE", {double(i), 0, 0}, 0, {1, 1, 1});
    grid.columns = 100;
    grid.rows = 100;
    grid.column_spacing = grid.row_spacing = 1;
    grids.entities.push_back(grid);
  }
  write_dxf("grids.dxf", grids);
  // Strict is off, yet the conversion must fail: the limit on copies is not one that can be waived
  // with a message.
  o = convert_dxf_to_cam(path("grids.dxf"), path("grids.cam"), false);
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error, path("grids.dxf") +
                         ": the inserts make 20000000 copies, more than the 10000 elements a KALDEX reader keeps; nothing written");
  EXPECT_FALSE(fs::exists(path("grids.cam")));
}

} // namespace
} // namespace dxfbridge::testing

namespace dxfbridge::testing {
namespace {

TEST_F(Conversions, LayerZeroOfABlockTakesTheLayerOfAllItsInserts) {
  DxfBlock hole;
  hole.name = "HOLE";
  hole.entities = {circle_at({0, 0, 0}, 1), circle_at({0, 0, 0}, 2)};
  hole.entities[1].layer = "CHAMFER";
  // SLOT has the same entities as HOLE, so the differing results below can come only from the
  // layers of the inserts.
  DxfBlock slot = hole;
  slot.name = "SLOT";
  DxfDrawing d;
  d.blocks = {hole, slot};
  d.entities = {insert_of("HOLE", {0, 0, 0}, 0, {1, 1, 1}), insert_of("HOLE", {5, 0, 0}, 0, {1, 1, 1}),
                insert_of("SLOT", {0, 5, 0}, 0, {1, 1, 1}), insert_of("SLOT", {5, 5, 0}, 0, {1, 1, 1})};
  // Both inserts of HOLE are on DRILL, while those of SLOT are split between DRILL and MILL. One
  // pattern definition has one layer per element, so SLOT has no single layer to take over.
  d.entities[0].layer = d.entities[1].layer = d.entities[2].layer = "DRILL";
  d.entities[3].layer = "MILL";
  std::string cam;
  Outcome o;
  both_ways(d, cam, o);
  // HOLE is only inserted on DRILL; SLOT on two layers keeps its layer 0.
  EXPECT_NE(cam.find("PATDEF HOLE\r\nLAY DRILL\r\nARC 0, 0, 0, 1, 0, 360\r\nLAY CHAMFER\r\n"), std::string::npos) << cam;
  EXPECT_NE(cam.find("PATDEF SLOT\r\nLAY 0\r\nARC 0, 0, 0, 1, 0, 360\r\nLAY CHAMFER\r\n"), std::string::npos) << cam;
}

} // namespace
} // namespace dxfbridge::testing

namespace dxfbridge::testing {
namespace {

TEST_F(Conversions, BlocksKaldexCannotDefineAreCountedNotLost) {
  DxfDrawing d;
  // A block that inserts itself, one that inserts only a block the drawing lacks (so it is
  // empty as well), one whose text is not carried (empty too), 52 more blocks of which KALDEX
  // keeps 50 in all, an insert of 20000 copies and a circle without extrusion.
  DxfBlock self;
  self.name = "SELF";
  self.entities = {circle_at({0, 0, 0}, 1), insert_of("SELF", {1, 0, 0}, 0, {1, 1, 1})};
  DxfBlock lacking;
  lacking.name = "LACKING";
  lacking.entities = {insert_of("NOWHERE", {0, 0, 0}, 0, {1, 1, 1})};
  DxfBlock text_only;
  text_only.name = "TEXT";
  text_only.skipped = {{"TEXT", 1}};
  d.blocks = {self, lacking, text_only};
  d.entities = {insert_of("SELF", {0, 0, 0}, 0, {1, 1, 1}), insert_of("LACKING", {0, 0, 0}, 0, {1, 1, 1}),
                insert_of("TEXT", {0, 0, 0}, 0, {1, 1, 1})};
  // All 55 blocks count towards the limit of 50, including the two that turn out empty. SELF,
  // LACKING and TEXT take three places, B0 to B46 the other 47, and the inserts of B47 to B51 are
  // the 5 reported.
  for (int i = 0; i < 52; ++i) {
    DxfBlock b;
    b.name = "B" + std::to_string(i);
    b.entities = {point_at({0, 0, 0})};
    d.blocks.push_back(b);
    d.entities.push_back(insert_of(b.name, {double(i), 0, 0}, 0, {1, 1, 1}));
  }
  // A zero vector gives no plane to place the circle in, so it has to be counted and not written.
  DxfEntity no_normal = circle_at({0, 0, 0}, 1, {0, 0, 0});
  d.entities.push_back(no_normal);
  write_dxf("in.dxf", d);
  const Outcome o = convert_dxf_to_cam(path("in.dxf"), path("out.cam"), false);
  ASSERT_TRUE(o.ok) << o.error;
  // The counts include inserts inside blocks: "inserts itself" is the one within SELF and "not
  // defined" the one of NOWHERE within LACKING. The 2 with nothing to carry are the drawing's own
  // inserts of LACKING and TEXT.
  for (const char* line :
       {"not carried: INSERT (block inserts itself) 1", "not carried: INSERT (block not defined) 1",
        "not carried: INSERT (beyond 50 blocks) 5", "not carried: INSERT (nothing KALDEX can carry in the block) 2",
        "not carried: CIRCLE (no extrusion direction) 1"})
    EXPECT_NE(std::find(o.messages.begin(), o.messages.end(), line), o.messages.end()) << line << "\n" << ::testing::PrintToString(o.messages);
  const std::string cam = read_file(path("out.cam"));
  // A bound on the number of lines shows that the block that inserts itself was not unrolled again
  // and again.
  EXPECT_LT(std::count(cam.begin(), cam.end(), '\n'), 1000);
}

} // namespace
} // namespace dxfbridge::testing

namespace dxfbridge::testing {
namespace {

// Every value of a drawing's entities replaced in turn by text a careless writer might leave:
// the conversion ends with a result (a drawing or an error) every time, never a crash.
TEST_F(Conversions, BadValuesNeverCrashTheConversion) {
  DxfDrawing d;
  DxfBlock bolt;
  bolt.name = "BOLT";
  bolt.entities = {circle_at({0, 0, 0}, 1)};
  d.blocks = {bolt};
  DxfEntity bezier;
  bezier.kind = EntityKind::spline;
  bezier.control_points = {{{0, 0, 0}, 1}, {{1, 3, 0}, 2}, {{4, 3, 0}, 1}, {{5, 0, 0}, 1}};
  bezier.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  DxfEntity grid = insert_of("BOLT", {1, 1, 0}, 30, {1, 1, 1});
  grid.columns = 2;
  grid.rows = 2;
  d.entities = {line_from({0, 0, 0}, {1, 1, 1}), arc_at({0, 0, 0}, 1, 0, 90, {0, 1, 1}),
                ellipse_at({0, 0, 0}, {2, 0, 0}, 0.5, 0, 1),
                polyline_of({{{0, 0, 0}, 0.5}, {{1, 0, 0}}, {{1, 1, 0}}}, true, false),
                fit_spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, 0, 0}, {1, 0, 0}), bezier, grid};
  write_dxf("good.dxf", d);
  const std::string text = read_file(path("good.dxf"));
  // Offsets at which lines begin, so that line n runs from starts[n] up to starts[n + 1].
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(i + 1);
  const size_t first = text.find("ENTITIES");
  int converted = 0;
  // DXF alternates a line with a group code and a line with its value, so counting from 0 the odd
  // lines are the values. The bound keeps starts[line + 1] within the list.
  for (size_t line = 1; line + 1 < starts.size(); line += 2) {
    if (starts[line] < first) continue; // the values of the blocks and entities sections
    // Among them a word that parses as not-a-number, a number beyond the range of a double (about
    // 1.8e308), a negative count or size, and the largest 32-bit integer, which overflows if
    // anything is added to it.
    for (const char* bad : {"nan", "1e400", "-1", "2147483647", ""}) {
      // Built from the unchanged text each time, so one value is wrong at a time and the offsets
      // in starts stay valid although the replacement has another length.
      const std::string mutated = text.substr(0, starts[line]) + bad + "\n" + text.substr(starts[line + 1]);
      write_file(path("bad.dxf"), mutated);
      DxfDrawing read;
      std::string error;
      if (!read_dxf_file(path("bad.dxf"), read, error)) {
        // Refusing the file is an acceptable result, but it has to come with a reason.
        EXPECT_FALSE(error.empty());
        continue;
      }
      const CamText cam = kaldex_from_dxf(read);
      converted += cam.records > 0 ? 1 : 0;
      // Non-finite numbers print as "nan" or "inf", and neither may reach the KALDEX text, where a
      // number is expected.
      EXPECT_EQ(cam.text.find("nan"), std::string::npos) << "line " << line << " " << bad;
      EXPECT_EQ(cam.text.find("inf"), std::string::npos) << "line " << line << " " << bad;
    }
  }
  // Guards the test itself: if nearly every altered file were refused, the checks on the text
  // would hardly run and the test would pass without showing much.
  EXPECT_GT(converted, 100);
}

} // namespace
} // namespace dxfbridge::testing
