/*
 * Checks the hole rules, mostly through tables of cases. A test sets the global job plan mode,
 * settings or tool entries it depends on, adds elements, runs a builder, the level check or the
 * conversion, and compares the resulting record or flag with the expected values, labelling a
 * failure with its row. That global state outlives a loop pass, so loops that change a tool entry
 * or fill the element table put it back before the next row. The value 1e6 lies at the bound where
 * a number stops counting as given, and is used for "not given".
 */
#include "translator/formats/holes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_fixture_test.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

using testing::entry_drill;
using testing::entry_mill;
using testing::entry_profile;
using testing::entry_spot;
using testing::ShapeTest;

class Holes : public ShapeTest {};

// A hole that carries its own depth. Rows that leave out flag_own_depth make the rules fall back
// to depth_hole; rows that leave out flag_is_hole switch off the peck test for points.
constexpr uint8_t hole_flags = flag_is_hole | flag_own_depth;

// Walks a point through the mode, class, tip and peck rules. The tip is added before the peck
// test, so 4.5 + 0.5 = 5.0 sits exactly at the limit and keeps the op flag, while 4.5 + 0.75 =
// 5.25 loses it. The record stays a point with its computed depth in both cases.
TEST_F(Holes, PointRecords) {
  const struct {
    const char* what;
    int mode, entry;
    uint8_t flags;
    float depth;
    double tip, peck, depth_hole;
    bool op;
    float out_depth;
  } cases[] = {
      {"class 0 keeps its depth", 1, entry_mill, hole_flags, -3.0f, 0.5, 5.0, 1e6, false, -3.0f},
      {"class 1: depth 0, no tip, no peck test", 1, entry_spot, flag_own_depth, -3.0f, 0.5, 0.1, 2.0, true, 0.0f},
      {"class 2 hole gets the tip allowance", 1, entry_drill, hole_flags, 4.0f, 0.5, 1e6, 1e6, true, 4.5f},
      {"exactly at the peck limit", 1, entry_drill, hole_flags, 4.5f, 0.5, 5.0, 1e6, true, 5.0f},
      {"beyond the peck limit", 1, entry_drill, hole_flags, 4.5f, 0.75, 5.0, 1e6, false, 5.25f},
      {"peck limit compared in magnitude", 1, entry_drill, hole_flags, -5.5f, 0.0, -5.0, 1e6, false, -5.5f},
      {"no peck test without is_hole", 1, entry_drill, flag_own_depth, 9.0f, 0.0, 5.0, 1e6, true, 9.0f},
      {"hole without own depth takes depth_hole", 1, entry_drill, flag_is_hole, 9.0f, 0.5, 1e6, 2.0, true, 2.5f},
      {"depth_hole not given gives 0", 1, entry_drill, flag_is_hole, 9.0f, 0.5, 1e6, 1e6, true, 0.5f},
      {"mode 3 drill (operation 1)", 3, entry_spot, flag_own_depth, 2.0f, 0.5, 1e6, 1e6, true, 2.5f},
      {"mode 2 makes no hole", 2, entry_drill, hole_flags, 4.0f, 0.5, 1e6, 1e6, false, 4.0f},
      {"profile layer", 1, entry_profile, flag_own_depth, 1.0f, 0.0, 1e6, 1e6, false, 1.0f},
  };
  for (const auto& c : cases) {
    jobplan_hole_mode = static_cast<int16_t>(c.mode);
    settings.depth_hole = c.depth_hole;
    // These entries are shared by later rows, so both fields are put back at the end of the pass.
    tool_layer_table[static_cast<size_t>(c.entry)].tip_length = c.tip;
    tool_layer_table[static_cast<size_t>(c.entry)].peck_depth = c.peck;
    Element& p = add_on(kind_point, c.entry);
    // Two extra flags go in to show what the file header passes on: the chained flag is expected
    // in the record, the sort marks are not.
    set_elem_flags(p, static_cast<uint8_t>(c.flags | flag_chained | flag_sort_marks));
    set_plane_index(p, 2);
    set_top_or_depth(p, c.depth);
    set_elem_clear(p, 7.5f);
    // The z of -3 differs from the tested depths' rules on purpose: a point's position must come
    // through unchanged whatever happens to its depth.
    set_end_point(p, {1.25, -2.5, -3.0});
    Element out;
    build_point_record(p, out);
    EXPECT_EQ(elem_kind(out), kind_point) << c.what;
    EXPECT_EQ(elem_flags(out), (c.op ? flag_op : 0) | flag_chained) << c.what;
    EXPECT_EQ(top_or_depth(out), c.out_depth) << c.what;
    EXPECT_EQ(elem_clear(out), 7.5f) << c.what;
    EXPECT_EQ(end_point(out), (Point3{1.25, -2.5, -3.0})) << c.what;
    EXPECT_EQ(plane_index(out), 2) << c.what;
    EXPECT_EQ(name_index(out), 0) << c.what;
    tool_layer_table[static_cast<size_t>(c.entry)].tip_length = 0.0;
    tool_layer_table[static_cast<size_t>(c.entry)].peck_depth = 1e6;
  }
}

// Covers the three outcomes for a circle: a hole of the tool's size, a spot hole and an arc. The
// rows on either side of the tolerance show that a radius 0.00004 off still matches the tool,
// while 0.0001 off does not.
TEST_F(Holes, CircleRecords) {
  // Circles about (10, 20, -6) with their top at 0: a hole of the tool's size starts at the top
  // and is as deep as the circle lies below it.
  const Point3 centre{10, 20, -6};
  // A matching hole with its own depth gives 6 + 0.25 = 6.25 and moves from z -6 to 0. The spot
  // hole of radius 1.0 gets 0.5 from its radius and tip factor, without the 0.25 tip, and stays at
  // the centre. The mode 3 row has no is_hole, so its top of 0 is kept as the depth and gains just
  // the tip, again at the centre.
  const struct {
    const char* what;
    int mode, entry;
    double r;
    uint8_t kind;
    bool op;
    float depth;
    Point3 at;
  } cases[] = {
      {"drill radius", 1, entry_drill, 2.5, kind_point, true, 6.25f, {10, 20, 0}},
      {"0.00004 larger than the drill", 1, entry_drill, 2.50004, kind_point, true, 6.25f, {10, 20, 0}},
      {"0.0001 larger than the drill", 1, entry_drill, 2.5001, kind_arc, true, 0.0f, centre},
      {"0.0001 larger than the spot drill", 1, entry_spot, 3.0001, kind_arc, true, 0.0f, centre},
      {"spot hole: smaller than the spot drill", 1, entry_spot, 1.0, kind_point, true, 0.5f, centre},
      {"spot drill radius", 1, entry_spot, 3.0, kind_point, true, 6.25f, {10, 20, 0}},
      {"end mill radius: class 0", 1, entry_mill, 5.0, kind_arc, true, 0.0f, centre},
      {"mode 3 drill, no is_hole: depth kept", 3, entry_spot, 3.0, kind_point, true, 0.25f, centre},
      {"mode 2", 2, entry_drill, 2.5, kind_arc, true, 0.0f, centre},
  };
  for (const auto& c : cases) {
    jobplan_hole_mode = static_cast<int16_t>(c.mode);
    // A tip allowance on every row shows where it is applied: arcs keep depth 0 and the spot hole
    // ignores it.
    tool_layer_table[static_cast<size_t>(c.entry)].tip_length = 0.25;
    Element& circle = add_circle(centre, c.r, c.entry);
    set_top_or_depth(circle, 0.0f);
    set_elem_clear(circle, 3.0f);
    Element out;
    build_circle_record(circle, out);
    EXPECT_EQ(elem_kind(out), c.kind) << c.what;
    // Arc rows expect the op flag too, even in mode 2 and for class 0, because the builder sets it
    // on every arc.
    EXPECT_EQ(elem_flags(out), c.op ? flag_op : 0) << c.what;
    EXPECT_EQ(top_or_depth(out), c.depth) << c.what;
    EXPECT_EQ(elem_clear(out), 3.0f) << c.what;
    if (c.kind == kind_point) {
      EXPECT_EQ(end_point(out), c.at) << c.what;
    } else {
      EXPECT_EQ(center_point(out), centre) << c.what;
      // A full circle is stored as an arc whose start and end coincide, here at the centre's x
      // plus the radius.
      EXPECT_EQ(start_point(out), end_point(out)) << c.what;
      EXPECT_EQ(start_point(out), (Point3{10 + c.r, 20, -6})) << c.what;
      EXPECT_EQ(radius(out), c.r) << c.what;
      EXPECT_EQ(direction(out), 1) << c.what;
    }
    tool_layer_table[static_cast<size_t>(c.entry)].tip_length = 0.0;
  }
}

// Compares the two sources of a circle's hole depth. With its own depth, the distance from centre
// z -6 to the top counts: top 0 gives 6, equal to the limit, and top 2 gives 8, beyond it. Without
// one, depth_hole or 0 is used and the point stays at z -6.
TEST_F(Holes, CircleHoleDepthAndPeckLimit) {
  tool_layer_table[entry_drill].peck_depth = 6.0;
  const struct {
    const char* what;
    uint8_t flags;
    double depth_hole;
    bool op;
    float depth;
    double z;
  } cases[] = {
      {"own depth at the limit", flag_own_depth, 1e6, true, 6.0f, 0.0},
      {"own depth beyond the limit", flag_own_depth, 1e6, false, 8.0f, 2.0},
      {"no own depth: depth_hole", 0, 4.0, true, 4.0f, -6.0},
      {"no own depth, depth_hole not given", 0, 1e6, true, 0.0f, -6.0},
  };
  for (const auto& c : cases) {
    settings.depth_hole = c.depth_hole;
    Element& circle = add_circle({0, 0, -6}, 2.5, entry_drill);
    // No row sets is_hole; the builder derives it from the drill's hole class, which is why the
    // peck test applies here.
    set_elem_flags(circle, c.flags);
    // The row's expected z of 2 doubles as the marker for the raised top, since a hole with its
    // own depth starts at that top.
    set_top_or_depth(circle, c.z == 2.0 ? 2.0f : 0.0f);
    Element out;
    build_circle_record(circle, out);
    // Going beyond the peck limit clears the op flag but does not turn the hole into an arc.
    EXPECT_EQ(elem_kind(out), kind_point) << c.what;
    EXPECT_EQ(elem_flags(out) & flag_op, c.op ? flag_op : 0) << c.what;
    EXPECT_EQ(top_or_depth(out), c.depth) << c.what;
    EXPECT_EQ(end_point(out).z, c.z) << c.what;
  }
}

// Both circles lose their own depth so that no lift to the top mixes with the offsets. The net
// shift is -1.0 + 0.25 = -0.75 along base z.
TEST_F(Holes, HolePositionMovesByTheZOffsetsAlongBaseZ) {
  settings.use_3d_shape = 1;
  settings.profile_z_offset = 1.0;
  settings.hole_z_offset = 0.25;
  Element& flat = add_circle({10, 20, -6}, 2.5, entry_drill);
  set_flag(flat, flag_own_depth, false);
  Element& side = add_circle({10, 20, -6}, 2.5, entry_drill);
  set_flag(side, flag_own_depth, false);
  // In this plane the shift must therefore appear in y, from 20 to 19.25, while local z stays at
  // -6.
  set_plane_index(side, 1); // YZ_PLANE: local y is base z
  Element out;
  build_circle_record(flat, out);
  EXPECT_EQ(end_point(out), (Point3{10, 20, -6.75}));
  build_circle_record(side, out);
  // Near comparisons, because the point goes through plane 0 and back and may pick up rounding.
  EXPECT_NEAR(end_point(out).x, 10, 1e-12);
  EXPECT_NEAR(end_point(out).y, 19.25, 1e-12);
  EXPECT_NEAR(end_point(out).z, -6, 1e-12);

  // With neither offset given, the centre must be used without a change of plane, although the
  // file is still 3-D.
  settings.profile_z_offset = 1e6;
  settings.hole_z_offset = 1e6;
  Element& odd = add_circle({0.1, 0.7, -6.3}, 3.0, entry_spot);
  set_plane_index(odd, 1);
  build_circle_record(odd, out);
  // With its own depth the hole is still lifted to the top, 6.3 above the centre.
  EXPECT_NEAR(end_point(out).z, -6.3 + std::fabs(0.0 + 6.3), 1e-12);
  set_flag(odd, flag_own_depth, false);
  build_circle_record(odd, out);
  // An exact comparison: a round trip through plane 0 could disturb the last digits of -6.3.
  EXPECT_EQ(end_point(out).z, -6.3);
}

class ZLevels : public ShapeTest {
protected:
  // Runs the check, then resets plane 0 and frees the elements. The check sets flags without
  // clearing them, so a leftover flag or element would spill into the next row.
  int flag_of_plane0() {
    mark_z_levels();
    const int flag = z_level_flag(*plane_record(0));
    set_z_level_flag(*plane_record(0), 0);
    while (element_count > 0) element_free(element_remove(0));
    return flag;
  }
};

// Each row places one element in plane 0 and expects -1 when it lies off its top level, otherwise
// 0. Most shapes lie at z -2, so a top of 0 is off level and a top of -2 is on it.
TEST_F(ZLevels, PlanesWithElementsOffTheirTopLevel) {
  struct Case {
    const char* what;
    int kind, entry;
    float top;
    Point3 start, end, centre;
    double r = 0.0;
    uint8_t flags = flag_own_depth;
    int vertices = 0; // polylines: flat vertices at z = end.z; -1: one vertex off level
    bool spline_3d = false;
    int flag;
  };
  const Point3 o{0, 0, -2};
  const Point3 x{5, 0, -2};
  // Some rows isolate a single rule. The profile layer line lies below its top just like the mill
  // line, so its layer alone keeps the plane unmarked. The circle larger than the drill has its
  // top at its centre and still marks the plane, because a circle that fits no tool counts
  // whatever its depth.
  const Case cases[] = {
      {"drill point", kind_point, entry_drill, 0, o, o, o, 0, flag_own_depth, 0, false, -1},
      {"mill point", kind_point, entry_mill, 0, o, o, o, 0, flag_own_depth, 0, false, 0},
      {"flat line below its top", kind_line, entry_mill, 0, o, x, o, 0, flag_own_depth, 0, false, -1},
      {"flat line at its top", kind_line, entry_mill, -2, o, x, o, 0, flag_own_depth, 0, false, 0},
      {"sloping line", kind_line, entry_mill, 0, o, {5, 0, -1}, o, 0, flag_own_depth, 0, false, 0},
      {"line of a profile layer", kind_line, entry_profile, 0, o, x, o, 0, flag_own_depth, 0, false, 0},
      {"helix below its top", kind_helix, entry_mill, 0, o, x, o, 0, flag_own_depth, 0, false, -1},
      {"arc below its top", kind_arc, entry_mill, 0, x, x, o, 5, flag_own_depth, 0, false, -1},
      {"arc at its top", kind_arc, entry_mill, -2, x, x, o, 5, flag_own_depth, 0, false, 0},
      {"ellipse below its top", kind_ellipse, entry_mill, 0, x, x, o, 0, flag_own_depth, 0, false, -1},
      {"flat polyline below its top", kind_polyline, entry_mill, 0, o, x, o, 0, flag_own_depth, 3, false, -1},
      {"polyline with a vertex off level", kind_polyline, entry_mill, 0, o, x, o, 0, flag_own_depth, -1, false, 0},
      {"polyline without vertices", kind_polyline, entry_mill, 0, o, x, o, 0, flag_own_depth, 0, false, 0},
      {"flat spline below its top", kind_spline, entry_mill, 0, o, x, o, 0, flag_own_depth, 0, false, -1},
      {"3-D spline", kind_spline, entry_mill, 0, o, x, o, 0, flag_own_depth, 0, true, 0},
      {"drill circle, no is_hole", kind_circle, entry_drill, 0, x, x, o, 2.5, flag_own_depth, 0, false, -1},
      {"drill circle, own depth at its top", kind_circle, entry_drill, -2, x, x, o, 2.5, hole_flags, 0, false, 0},
      {"drill circle, own depth below", kind_circle, entry_drill, 0, x, x, o, 2.5, hole_flags, 0, false, -1},
      {"drill circle, no own depth, depth_hole not given", kind_circle, entry_drill, 0, x, x, o, 2.5, flag_is_hole, 0, false, 0},
      {"circle larger than the drill", kind_circle, entry_drill, -2, x, x, o, 4, flag_own_depth, 0, false, -1},
      {"circle smaller than the spot drill", kind_circle, entry_spot, -2, x, x, o, 1, flag_own_depth, 0, false, 0},
      {"circle larger than the spot drill", kind_circle, entry_spot, -2, x, x, o, 4, flag_own_depth, 0, false, -1},
  };
  // Left as not given for the table, so a hole without its own depth does not mark the plane; the
  // last case below gives a value and expects the mark.
  settings.depth_hole = 1e6;
  for (const Case& c : cases) {
    Element& e = add_on(c.kind, c.entry);
    set_elem_flags(e, c.flags);
    set_top_or_depth(e, c.top);
    set_start_point(e, c.start);
    set_end_point(e, c.end);
    if (c.kind != kind_polyline && c.kind != kind_spline) set_center_point(e, c.centre);
    if (c.r > 0) set_radius(e, c.r);
    const int vertices = c.vertices < 0 ? 3 : c.vertices;
    for (int i = 0; i < vertices; ++i) {
      // Raising just the middle vertex keeps start, end and first vertex level, so the difference
      // has to be found by the comparison of neighbouring vertices.
      const double z = c.vertices < 0 && i == 1 ? c.end.z + 0.001 : c.end.z;
      element_append_node(e, {double(i), 1.0, z});
    }
    if (c.kind == kind_polyline) set_vertex_count(e, static_cast<uint16_t>(vertices));
    if (c.kind == kind_spline) set_spline_word(e, c.spline_3d ? spline_3d_bit : 0);
    EXPECT_EQ(flag_of_plane0(), c.flag) << c.what;
  }
  settings.depth_hole = 3.0;
  Element& e = add_circle({0, 0, -2}, 2.5, entry_drill);
  set_elem_flags(e, flag_is_hole);
  EXPECT_EQ(flag_of_plane0(), -1) << "drill circle, no own depth, depth_hole given";
}

// Two drill points, which count as off level by their layer alone: one must mark plane 2 and no
// other, the second must be passed over without failing.
TEST_F(ZLevels, MarksTheElementsPlaneOnly) {
  Element& e = add_on(kind_point, entry_drill);
  set_plane_index(e, 2);
  Element& outside = add_on(kind_point, entry_drill);
  set_plane_index(outside, 400); // no such plane: nothing to mark
  mark_z_levels();
  EXPECT_EQ(z_level_flag(*plane_record(0)), 0);
  EXPECT_EQ(z_level_flag(*plane_record(1)), 0);
  EXPECT_EQ(z_level_flag(*plane_record(2)), -1);
}

// Exercises the branches of the old point conversion by which of z, top and clearance are given.
TEST_F(Holes, OldFormatPoints) {
  // With all three given, z -0.5 and top 0 become position 0 and depth 0.5, and the clearance
  // stays. With z missing, the clearance wins over the top as position, then the top alone is
  // used. A lone z is kept, and with nothing given z becomes 0. The expected 0.1f is widened to
  // double because the code stores the float's value, not 0.1.
  const struct {
    double z;
    float top, clear;
    double out_z;
    float out_top, out_clear;
  } cases[] = {
      {-0.5, 0.0f, 0.1f, 0.0, 0.5f, 0.1f},
      {1e6, 0.0f, 0.1f, static_cast<double>(0.1f), 1e6f, 1e6f},
      {1e6, 2.0f, 1e6f, 2.0, 1e6f, 1e6f},
      {5.0, 1e6f, 1e6f, 5.0, 1e6f, 1e6f},
      {1e6, 1e6f, 1e6f, 0.0, 1e6f, 1e6f},
  };
  auto point = [](double z, float top, float clear) {
    Element* e = element_allocate(kind_point);
    set_end_point(*e, {1, 2, z});
    set_top_or_depth(*e, top);
    set_elem_clear(*e, clear);
    read_table_append(e);
    return e;
  };
  // Appended first, so it takes index 0, which the conversion skips. It holds the same values as
  // the first row, so a scan starting one entry too early would change its z to 0.
  Element* settings_record = point(-0.5, 0.0f, 0.1f);
  // A line among the points shows that other kinds keep their z.
  Element* line = element_allocate(kind_line);
  set_end_point(*line, {1, 2, -0.5});
  read_table_append(line);
  std::vector<Element*> points;
  // Points are appended in row order and collected here, so index i below refers to the same row
  // in both lists.
  for (const auto& c : cases) points.push_back(point(c.z, c.top, c.clear));
  convert_old_holes();
  EXPECT_EQ(end_point(*settings_record).z, -0.5);
  EXPECT_EQ(end_point(*line).z, -0.5);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(end_point(*points[i]), (Point3{1, 2, cases[i].out_z})) << i;
    EXPECT_EQ(top_or_depth(*points[i]), cases[i].out_top) << i;
    EXPECT_EQ(elem_clear(*points[i]), cases[i].out_clear) << i;
  }
}

} // namespace
} // namespace translator
