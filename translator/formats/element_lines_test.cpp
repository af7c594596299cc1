// The exact lines of every element kind, in 2-D and 3-D files.
#include <functional>
#include <limits>
#include <string>

#include "translator/formats/writer_fixture_test.h"
#include "translator/geometry/element_geometry.h"
#include "translator/geometry/pattern_table.h"

namespace translator {
namespace {

using testing::WriterTest;

// Defines one pattern, "BOLT" at index 0, once the base fixture is set up; index 1 is then the
// first that names no definition.
class ElementLines : public WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    set_pattern_name(pattern_table[0], "BOLT");
    pattern_count = 1;
  }
};

struct LinesCase {
  const char* name;
  int kind;
  int dimension;
  std::function<void(Element&)> build;
  std::string expected; // after the "LAY  PROFILE" line
};

// Takes the angles in degrees and in the direction of travel, so a clockwise arc passes its larger
// angle first, as in 90 to 0 with `dir` -1.
void arc(Element& e, const Point3& c, double r, double from, double to, int dir) {
  set_center_point(e, c);
  set_radius(e, r);
  set_start_point(e, testing::on_circle(c, r, from));
  set_end_point(e, testing::on_circle(c, r, to));
  set_direction(e, static_cast<int16_t>(dir));
}

// `from` and `to` are parametric angles in degrees, on an ellipse with axes 4 and 2 that is turned
// by 30 degrees.
void ellipse(Element& e, double from, double to, int dir) {
  set_center_point(e, {0, 0, 0});
  set_axis_length_a(e, 4.0);
  set_axis_length_b(e, 2.0);
  set_axis_angle(e, pi / 6.0);
  set_direction(e, static_cast<int16_t>(dir));
  Point3 s, p;
  // ellipse_point works from the element itself, so centre, axes and axis angle have to be set
  // before this.
  ellipse_point(e, from / 57.29577951308232, s);
  ellipse_point(e, to / 57.29577951308232, p);
  set_start_point(e, s);
  set_end_point(e, p);
}

void nodes(Element& e, std::initializer_list<Point3> points) {
  // A failing ASSERT_TRUE returns from this helper only, not from the test that called it; the
  // failure is still recorded.
  for (const Point3& p : points) ASSERT_TRUE(element_append_node(e, p));
}

// Places the instance at (1, 2, 3) with factors of 1, so the expected lines vary by mode, count,
// step and turn alone. `turn` is in radians.
void pattern(Element& e, int mode, int16_t count, const Point3& step, double turn) {
  set_insert_point(e, {1, 2, 3});
  set_scale_factors(e, {1, 1, 1});
  set_rotation(e, turn);
  set_repeat_mode(e, static_cast<uint8_t>(mode));
  // A count of 0x8001 is negative as int16_t; the writer keeps its low 15 bits, 1, and so gives
  // two instances.
  set_repeat_count(e, count);
  // In mode 1 the step is an offset. In mode 2 its x is an angle in radians, and the 7s in the
  // rotation case show that y and z are not used.
  set_repeat_step(e, step);
  set_pattern_index(e, 0);
}

// Has to stand before `cases`, which is built from it: these variables are initialised in the
// order they are written.
const std::string bolt_90 = "        90.000000, 1.000000, 1.000000, 1.000000\n";

const LinesCase cases[] = {
    {"2-D line", kind_line, 2,
     [](Element& e) {
       // Both heights are 0 and still get their lines, so the writer's state cannot begin with 0
       // as the last height.
       set_start_point(e, {0, 0, 0});
       set_end_point(e, {1, 2, 0});
     },
     "ZTOP 0.000000\nZDEPTH 0.000000\nLINE  0.000000, 0.000000, 1.000000, 2.000000\n"},
    {"3-D line", kind_line, 3,
     [](Element& e) {
       // In a 3-D file the depth of -2 shows in the coordinates, and no ZDEPTH line is expected.
       set_start_point(e, {0, 0, -2});
       set_end_point(e, {1, 2, -2});
       set_top_or_depth(e, 1.5f);
     },
     "ZTOP 1.500000\nLINE  0.000000, 0.000000, -2.000000, 1.000000, 2.000000, -2.000000\n"},
    {"arc counterclockwise from 0 to 90", kind_arc, 3,
     [](Element& e) { arc(e, {1, 1, 0.5}, 2, 0, 90, 1); },
     "ZTOP 0.000000\nARC  1.000000, 1.000000, 0.500000, 2.000000, 0.000000, 90.000000\n"},
    {"arc clockwise from 90 to 0 is written from 0 to 90", kind_arc, 3,
     [](Element& e) { arc(e, {1, 1, 0.5}, 2, 90, 0, -1); },
     "ZTOP 0.000000\nARC  1.000000, 1.000000, 0.500000, 2.000000, 0.000000, 90.000000\n"},
    {"arc from 270 ending at 0 ends at 360", kind_arc, 3,
     [](Element& e) { arc(e, {0, 0, 0}, 2, 270, 0, 1); },
     "ZTOP 0.000000\nARC  0.000000, 0.000000, 0.000000, 2.000000, 270.000000, 360.000000\n"},
    {"arc through 0 from 350 to 10", kind_arc, 3,
     [](Element& e) { arc(e, {0, 0, 0}, 2, 350, 10, 1); },
     "ZTOP 0.000000\nARC  0.000000, 0.000000, 0.000000, 2.000000, 350.000000, 370.000000\n"},
    {"closed arc keeps equal angles", kind_arc, 3,
     [](Element& e) { arc(e, {0, 0, 0}, 2, 45, 45, 1); },
     "ZTOP 0.000000\nARC  0.000000, 0.000000, 0.000000, 2.000000, 45.000000, 45.000000\n"},
    {"2-D arc", kind_arc, 2,
     [](Element& e) {
       // The centre's z of -1 passes to the end point and so becomes the ZDEPTH value; the 2-D ARC
       // line itself has no z.
       arc(e, {1, 1, -1}, 2, 0, 90, 1);
       set_top_or_depth(e, 3.0f);
     },
     "ZTOP 3.000000\nZDEPTH -1.000000\nARC  1.000000, 1.000000, 2.000000, 0.000000, 90.000000\n"},
    {"3-D ellipse with parametric angles", kind_ellipse, 3, [](Element& e) { ellipse(e, 30, 120, 1); },
     "ZTOP 0.000000\nELLIPSE  0.000000, 0.000000, 0.000000, 4.000000, 2.000000,\n"
     "          30.000000, 30.000000, 120.000000\n"},
    {"2-D clockwise ellipse", kind_ellipse, 2, [](Element& e) { ellipse(e, 120, 30, -1); },
     "ZTOP 0.000000\nZDEPTH 0.000000\nELLIPSE  0.000000, 0.000000, 4.000000, 2.000000,\n"
     "         30.000000, 30.000000, 120.000000\n"},
    {"3-D helix of two turns", kind_helix, 3,
     [](Element& e) {
       // 4 pi is 720 degrees, two turns. The rise is 10 / 2 = 5, and the growth from the planar
       // radii is (3 - 2) / 2 = 0.5.
       set_center_point(e, {0, 0, 0});
       set_start_point(e, {2, 0, 0});
       set_end_point(e, {3, 0, 10});
       set_sweep(e, 4 * pi);
       set_direction(e, 1);
     },
     "ZTOP 0.000000\nHELIX  0.000000, 0.000000, 0.000000, 2.000000,\n"
     "       0.000000, 720.000000, 5.000000, 0.500000\n"},
    {"2-D clockwise half-turn helix", kind_helix, 2,
     [](Element& e) {
       // Half a turn clockwise: the sweep stays positive and the direction makes it -180. The
       // start lies straight above the centre, at 90 degrees. The rise is 2 / 0.5 = 4 and the
       // growth (1.5 - 1) / 0.5 = 1.
       set_center_point(e, {1, 0, 0});
       set_start_point(e, {1, 1, 0});
       set_end_point(e, {1, -1.5, 2});
       set_sweep(e, pi);
       set_direction(e, -1);
     },
     "ZTOP 0.000000\nZDEPTH 2.000000\nHELIX  1.000000, 0.000000, 1.000000,\n"
     "       90.000000, -180.000000, 4.000000, 1.000000\n"},
    {"helix without a turn has no rise or growth", kind_helix, 3,
     [](Element& e) {
       // z goes from 0 to 5 without a turn; dividing by zero turns would give infinity, so 0 is
       // expected.
       set_center_point(e, {0, 0, 0});
       set_start_point(e, {1, 0, 0});
       set_end_point(e, {1, 0, 5});
       set_sweep(e, 0.0);
       set_direction(e, 1);
     },
     "ZTOP 0.000000\nHELIX  0.000000, 0.000000, 0.000000, 1.000000,\n"
     "       0.000000, 0.000000, 0.000000, 0.000000\n"},
    {"polyline: ZTOP only and three numbers a point, also in 2-D", kind_polyline, 2,
     [](Element& e) {
       // The nodes follow the start point, and the end point repeats the last node. Three points
       // are expected, so the end point is not written again.
       set_start_point(e, {0, 0, 0});
       nodes(e, {{1, 0, 0}, {1, 1, 1}});
       set_end_point(e, {1, 1, 1});
       set_top_or_depth(e, 2.0f);
     },
     "ZTOP 2.000000\nLINE  0.000000, 0.000000, 0.000000,\n      1.000000, 0.000000, 0.000000,\n"
     "      1.000000, 1.000000, 1.000000\n"},
    {"2-D spline FF of three points", kind_spline, 2,
     [](Element& e) {
       // The point count sits above the low four bits of the word, here 3. Neither tangent bit is
       // set, hence FF.
       nodes(e, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
       set_spline_word(e, 3 << 4);
     },
     "ZTOP 0.000000\nZDEPTH 0.000000\nSPLINE FF,\n\t0.000000, 0.000000,\n\t1.000000, 1.000000,\n"
     "\t2.000000, 0.000000\n"},
    {"3-D spline CC with both tangents", kind_spline, 3,
     [](Element& e) {
       set_start_tangent(e, {1, 0, 0});
       set_end_tangent(e, {0, 1, 0});
       nodes(e, {{0, 0, 1}, {1, 1, 1}});
       set_spline_word(e, spline_start_tangent_bit | spline_end_tangent_bit | (2 << 4));
     },
     "ZTOP 0.000000\nSPLINE CC, 1.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000,\n"
     "\t0.000000, 0.000000, 1.000000,\n\t1.000000, 1.000000, 1.000000\n"},
    {"spline FC stops at its point count", kind_spline, 2,
     [](Element& e) {
       // Two nodes but a count of 1, so the second node is left out.
       set_end_tangent(e, {0, 1, 0});
       nodes(e, {{0, 0, 0}, {1, 1, 0}});
       set_spline_word(e, spline_end_tangent_bit | (1 << 4));
     },
     "ZTOP 0.000000\nZDEPTH 0.000000\nSPLINE FC, 0.000000, 1.000000,\n\t0.000000, 0.000000\n"},
    {"spline CF stops at the end of its list", kind_spline, 2,
     [](Element& e) {
       set_start_tangent(e, {1, 0, 0});
       nodes(e, {{5, 6, 0}});
       set_spline_word(e, spline_start_tangent_bit | (5 << 4));
     },
     "ZTOP 0.000000\nZDEPTH 0.000000\nSPLINE CF, 1.000000, 0.000000,\n\t5.000000, 6.000000\n"},
    {"spline of point count 0", kind_spline, 3,
     [](Element& e) { nodes(e, {{5, 6, 0}}); },
     "ZTOP 0.000000\nSPLINE FF\n"},
    {"spline kinds 33 and 34 are not written", kind_spline_33, 3, [](Element&) {}, ""},
    {"a full circle kind is not written", kind_circle, 2, [](Element& e) { arc(e, {0, 0, 0}, 1, 0, 0, 1); }, ""},
    {"pattern instance", kind_pattern, 3, [](Element& e) { pattern(e, 0, 5, {10, 0, 0}, pi / 2); },
     "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n" + bolt_90},
    {"pattern repeated along a step: count + 1 instances", kind_pattern, 3,
     [](Element& e) { pattern(e, 1, 2, {10, 0, -1}, pi / 2); },
     "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n" + bolt_90 +
         "PATTERN BOLT, 11.000000, 2.000000, 2.000000,\n" + bolt_90 +
         "PATTERN BOLT, 21.000000, 2.000000, 1.000000,\n" + bolt_90},
    {"pattern count keeps its low 15 bits", kind_pattern, 2,
     [](Element& e) { pattern(e, 1, static_cast<int16_t>(0x8001), {10, 0, 0}, pi / 2); },
     "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n" + bolt_90 +
         "PATTERN BOLT, 11.000000, 2.000000, 3.000000,\n" + bolt_90},
    {"pattern repeated by rotation", kind_pattern, 3,
     [](Element& e) { pattern(e, 2, 2, {pi / 2, 7, 7}, 0.0); },
     "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n        0.000000, 1.000000, 1.000000, 1.000000\n"
     "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n" + bolt_90 +
         "PATTERN BOLT, 1.000000, 2.000000, 3.000000,\n        180.000000, 1.000000, 1.000000, 1.000000\n"},
    {"pattern instance of no definition", kind_pattern, 3,
     [](Element& e) {
       // One past the last definition, so nothing but the layer line may appear.
       pattern(e, 0, 0, {0, 0, 0}, 0.0);
       set_pattern_index(e, 1);
     },
     ""},
};

TEST_F(ElementLines, EveryKindInBothDimensions) {
  for (const LinesCase& c : cases) {
    Element& e = element(c.kind);
    c.build(e);
    // The layer line is expected again for each row, so a call must not carry over the layer of
    // the row before.
    EXPECT_EQ(lines_of(e, c.dimension), "LAY  PROFILE\n" + c.expected) << "case: " << c.name;
  }
}

TEST_F(ElementLines, NotSetValuesAreWrittenAsZero) {
  Element& e = element(kind_line);
  // The start's z is not printed in a 2-D line. The end's z and the top are too large to count as
  // given, on either side of 0, and come out as 0.
  set_start_point(e, {0, 0, 1.0e6});
  set_end_point(e, {1, 0, -2.0e6});
  set_top_or_depth(e, 1.0e6f);
  EXPECT_EQ(lines_of(e, 2), "LAY  PROFILE\nZTOP 0.000000\nZDEPTH 0.000000\nLINE  0.000000, 0.000000, 1.000000, 0.000000\n");
}

// Shape files are outside input: angles of any size, infinite or undefined, must still give
// lines (no normalisation steps through them).
TEST_F(ElementLines, AnglesOfAnySizeEnd) {
  const double inf = std::numeric_limits<double>::infinity();
  Element& far_start = element(kind_arc);
  arc(far_start, {0, 0, 0}, 1, 0, 90, 1);
  // The direction to a point infinitely far along x is 0 degrees, and the radius is the stored 1,
  // so the line looks like that of the plain arc.
  set_start_point(far_start, {inf, 0, 0});
  EXPECT_EQ(lines_of(far_start, 2),
            "LAY  PROFILE\nZTOP 0.000000\nZDEPTH 0.000000\nARC  0.000000, 0.000000, 1.000000, 0.000000, 90.000000\n");
  Element& undefined = element(kind_arc);
  arc(undefined, {0, 0, 0}, 1, 0, 90, 1);
  // An undefined centre prints as 1000000, and the directions seen from it, undefined as well,
  // print as 0.
  set_center_point(undefined, {std::nan(""), 0, 0});
  EXPECT_EQ(lines_of(undefined, 2),
            "LAY  PROFILE\nZTOP 0.000000\nZDEPTH 0.000000\nARC  1000000.000000, 0.000000, 1.000000, 0.000000, 0.000000\n");
  Element& turned = element(kind_ellipse);
  ellipse(turned, 30, 120, 1);
  // More than a float can hold. The check covers just the first of the two ELLIPSE lines, before
  // the angles.
  set_axis_angle(turned, 1.0e39);
  EXPECT_NE(lines_of(turned, 3).find("ELLIPSE  0.000000, 0.000000, 0.000000, 4.000000, 2.000000,\n"), std::string::npos);
  Element& endless = element(kind_helix);
  set_center_point(endless, {0, 0, 0});
  set_start_point(endless, {1, 0, 0});
  set_end_point(endless, {1, 0, 5});
  // An endless sweep prints as 1000000. Rise and growth divide by an infinite number of turns and
  // become 0.
  set_sweep(endless, inf);
  set_direction(endless, 1);
  EXPECT_EQ(lines_of(endless, 3),
            "LAY  PROFILE\nZTOP 0.000000\nHELIX  0.000000, 0.000000, 0.000000, 1.000000,\n"
            "       0.000000, 1000000.000000, 0.000000, 0.000000\n");
  Element& spinning = element(kind_pattern);
  // Mode 2 with a count of 1 writes a second instance turned by an infinite angle; it is enough
  // here that lines come out.
  pattern(spinning, 2, 1, {inf, 0, 0}, 1.0e300);
  EXPECT_NE(lines_of(spinning, 3).find("PATTERN BOLT"), std::string::npos);
}

} // namespace
} // namespace translator
