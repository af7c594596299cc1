/*
 * Checks the vector, transform, angle and element geometry helpers against known values. Each test
 * builds its own inputs; what they share is an absolute tolerance and a helper that compares
 * points coordinate by coordinate. Exact comparison is used where the arithmetic does not round or
 * the function has to return one precise value, and a tolerance where sines, cosines or roots
 * enter. The tables of cases print identifying values on failure, since all their rows run through
 * the same assertion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "translator/geometry/angles.h"
#include "translator/geometry/element_geometry.h"
#include "translator/geometry/plane_transform.h"
#include "translator/geometry/vec3.h"

namespace translator {
namespace {

// Absolute, not relative: doubles near 200, the largest values compared with it, are about 3e-14
// apart, which leaves room for several roundings.
constexpr double eps = 1e-12;

// A failure is reported at a line in this helper, so `what` is needed to tell which call it came
// from.
void expect_near(const Point3& got, const Point3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

TEST(Vectors, ArithmeticAndDistances) {
  const Point3 a{1, 2, 3}, b{4, -6, 8};
  EXPECT_EQ(vec_sub(a, b), (Point3{-3, 8, -5}));
  EXPECT_EQ(vec_add(a, b), (Point3{5, -4, 11}));
  EXPECT_EQ(vec_scale(a, -2), (Point3{-2, -4, -6}));
  EXPECT_EQ(vec_cross(Point3{1, 0, 0}, Point3{0, 1, 0}), (Point3{0, 0, 1}));
  EXPECT_EQ(vec_cross(a, b), (Point3{2 * 8 - 3 * -6, 3 * 4 - 1 * 8, 1 * -6 - 2 * 4}));
  EXPECT_EQ(vec_dot(a, b), 4 - 12 + 24);
  EXPECT_DOUBLE_EQ(distance3(a, b), std::sqrt(9 + 64 + 25));
  // The z offset of 5 is left out here: x and y differ by 3 and 8, which gives sqrt(73) and 11.
  EXPECT_DOUBLE_EQ(distance2(a, b), std::sqrt(9 + 64));
  EXPECT_DOUBLE_EQ(manhattan2(a, b), 3 + 8);
  EXPECT_NEAR(point_line_distance({5, 3, 7}, {0, 0, 7}, {10, 0, 7}), 3.0, eps);
  EXPECT_EQ(point_line_distance({4, 0, 0}, {0, 0, 0}, {10, 0, 0}), 0.0);
}

// A refused vector must keep its value, so a caller that gets -1 still holds its input. Refusing
// 1e-10 and accepting 2.5e-9 places the limit between those lengths.
TEST(Vectors, NormalizeRefusesVectorsTooShort) {
  Point3 tiny{0, 0, 1e-10};
  EXPECT_EQ(vec_normalize(tiny), -1);
  EXPECT_EQ(tiny, (Point3{0, 0, 1e-10}));
  Point3 at_limit{0, 2.5e-9, 0};
  EXPECT_EQ(vec_normalize(at_limit), 0);
  EXPECT_EQ(at_limit, (Point3{0, 1, 0}));
  Point3 v{3, 0, 4};
  EXPECT_EQ(vec_normalize(v), 0);
  expect_near(v, {0.6, 0, 0.8}, "3-4-5");
}

TEST(Vectors, ParallelWithinTolerance) {
  const struct {
    Point3 a, b;
    int want;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 1}, 1},
      {{0, 0, 1}, {0, 0, -1}, -1},
      {{1, 0, 0}, {0, 1, 0}, 0},
      {{0, 0, 1}, {0, std::sin(0.009), std::cos(0.009)}, 1},  // 1 - cos = 4.05e-5
      {{0, 0, 1}, {0, std::sin(0.011), std::cos(0.011)}, 0},  // 1 - cos = 6.05e-5
      {{0, 0, 1}, {0, std::sin(0.009), -std::cos(0.009)}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vec_parallel(c.a, c.b), c.want) << c.b.x << " " << c.b.y << " " << c.b.z;
  }
}

TEST(Transforms, ApplyRotateUnrotateAndUnsetZ) {
  PlaneTransform t;
  // Each row is the image of one local axis: (1, 2, 3) becomes 1 * row 0 + 2 * row 1 + 3 * row 2 =
  // (3, 1, 2), and adding the origin gives (13, 21, 32).
  t.rows = {Point3{0, 1, 0}, Point3{0, 0, 1}, Point3{1, 0, 0}};
  t.origin = {10, 20, 30};
  bool unset = true;
  EXPECT_EQ(xform_apply(t, {1, 2, 3}, &unset), (Point3{13, 21, 32}));
  EXPECT_FALSE(unset);
  // A z of 1.0e6 stands for unset and is taken as 0. The flag is written on both outcomes, so a
  // caller need not reset it between calls.
  EXPECT_EQ(xform_apply(t, {1, 2, 1.0e6}, &unset), xform_apply(t, {1, 2, 0}));
  EXPECT_TRUE(unset);
  EXPECT_EQ(xform_apply(t, {1, 2, 999999.0}, &unset), (Point3{999999.0 + 10, 21, 32}));
  EXPECT_FALSE(unset);
  EXPECT_EQ(xform_rotate(t, {1, 2, 3}), (Point3{3, 1, 2}));
  EXPECT_EQ(xform_unrotate(t, {3, 1, 2}), (Point3{1, 2, 3}));
}

TEST(Transforms, ComposeAndInvert) {
  PlaneTransform m = rotation_from_angles(0.3, -1.1);
  m.origin = {1, -2, 5};
  PlaneTransform n = rotation_about_z(2.0);
  n.origin = {-4, 0.5, 2};
  const Point3 p{0.7, -3.2, 4.4};
  // The right-hand transform acts first. Both origins are nonzero, so swapping the order or
  // dropping a translation would show.
  expect_near(xform_apply(xform_compose(m, n), p), xform_apply(m, xform_apply(n, p)), "compose");
  expect_near(xform_apply(xform_invert(m), xform_apply(m, p)), p, "invert");
  expect_near(xform_apply(xform_compose(xform_invert(n), n), p), p, "inverse composed");
}

TEST(Transforms, RotationsFromAngles) {
  const PlaneTransform identity = rotation_from_angles(0, 0);
  EXPECT_EQ(identity.rows[0], (Point3{1, 0, 0}));
  EXPECT_EQ(identity.rows[1], (Point3{-0.0, 1, 0}));
  EXPECT_EQ(identity.rows[2], (Point3{0, -0.0, 1}));
  // With a = -pi/4 and b = -pi/3 the expected rows are (cos a, sin a cos b, sin a sin b), (-sin a,
  // cos a cos b, cos a sin b) and (0, -sin b, cos b).
  const PlaneTransform iso = rotation_from_angles(-0.7853981633974483, -1.0471975511965976);
  expect_near(iso.rows[0], {0.7071067811865476, -0.3535533905932737, 0.6123724356957945}, "iso row 0");
  expect_near(iso.rows[1], {0.7071067811865476, 0.3535533905932737, -0.6123724356957945}, "iso row 1");
  expect_near(iso.rows[2], {0, 0.8660254037844386, 0.5}, "iso row 2");
  const PlaneTransform z = rotation_about_z(pi / 2);
  expect_near(xform_apply(z, {1, 0, 7}), {0, 1, 7}, "about z");
}

TEST(Transforms, PlanarMapAgainstBase) {
  PlaneTransform t;
  t.rows = {Point3{1, 0, 0}, Point3{0, 0, 1}, Point3{0, -1, 0}};
  t.origin = {3, 4, 5};
  const PlanarMap identity_map = planar_map(PlaneTransform{}, t);
  // The map holds the x and y of row 0, row 1 and row 2 in turn, then those of the origin; z is
  // dropped.
  const PlanarMap want{1, 0, 0, 0, 0, -1, 3, 4};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(identity_map[i], want[i]) << i;
  PlaneTransform base = rotation_about_z(pi / 2);
  base.origin = {100, 200, 0};
  const PlanarMap turned = planar_map(base, t);
  // Column 0 of the base rows is (0, -1, 0), column 1 is (1, 0, 0).
  const PlanarMap want_turned{0, 1, 0, 0, 1, 0, -4 + 100, 3 + 200};
  // The quarter turn sends (x, y) to (-y, x), so origin (3, 4) lands on (-4, 3) before the base
  // origin is added. Its cosine is not exactly 0, hence the tolerance.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(turned[i], want_turned[i], eps) << i;
}

TEST(Angles, DirectionAngleNeverNegative) {
  // Straight down is -pi/2 from atan2; the expected value is the same direction one turn up.
  EXPECT_DOUBLE_EQ(direction_angle({0, 0, 0}, {0, -1, 0}), 3 * pi / 2);
  EXPECT_DOUBLE_EQ(direction_angle({1, 1, 0}, {0, 1, 0}), pi);
  EXPECT_EQ(direction_angle({0, 0, 0}, {2, 0, 0}), 0.0);
}

TEST(Angles, NormalizeEndsForEveryAngle) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in, want;
  } cases[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {two_pi, 0.0},
      {-1.0, two_pi - 1.0},
      {two_pi + 1.0, 1.0},
      {-3 * two_pi - 0.5, two_pi - 0.5},
      {-1e-17, 0.0},                      // rounds to 2 pi after the turn is added
      {inf, 0.0},
      {-inf, 0.0},
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(angle_normalize(c.in), c.want, 1e-9) << c.in;
  // At these sizes adding or subtracting 2 pi once can leave a double unchanged, so repeated turns
  // would never finish. Only the range is checked, not which angle comes out.
  for (double huge : {1e300, -1e300, 1e17, -7.5e22, std::numeric_limits<double>::max()}) {
    const double a = angle_normalize(huge);
    EXPECT_GE(a, 0.0) << huge;
    EXPECT_LT(a, two_pi) << huge;
  }
}

TEST(Angles, ArcSweepInHalfOpenRange) {
  // Equal angles mean a full turn, never an empty arc, in either direction. The range is therefore
  // open at 0 and closed at 2 pi.
  EXPECT_DOUBLE_EQ(arc_sweep(1.0, 1.0, 1), two_pi);
  EXPECT_DOUBLE_EQ(arc_sweep(1.0, 1.0, -1), two_pi);
  EXPECT_DOUBLE_EQ(arc_sweep(0.5, 2.0, 1), 1.5);
  EXPECT_DOUBLE_EQ(arc_sweep(2.0, 0.5, 1), two_pi - 1.5);
  // Clockwise from 0.5 to 2.0 goes the long way round, so the sweep is what the counterclockwise
  // 1.5 leaves of a turn.
  EXPECT_DOUBLE_EQ(arc_sweep(0.5, 2.0, -1), two_pi - 1.5);
  EXPECT_DOUBLE_EQ(arc_sweep(2.0, 0.5, -1), 1.5);
}

TEST(Angles, PointAtAngleKeepsZ) {
  Point3 out{9, 9, 42};
  point_at_angle({1, 2, 3}, 2.0, pi / 2, out);
  EXPECT_NEAR(out.x, 1.0, eps);
  EXPECT_NEAR(out.y, 4.0, eps);
  // The z already in `out` survives; the centre's z of 3 is not copied.
  EXPECT_EQ(out.z, 42.0);
}

TEST(Angles, OnArcWithTolerance) {
  const Point3 c{0, 0, 0};
  const Point3 at90{0, 10, 0}, at0{10, 0, 0};
  const struct {
    Point3 start, end;
    int direction;
    double radius;
    double probe_deg;
    bool want;
  } cases[] = {
      {at0, at90, 1, 10, 45, true},
      {at0, at90, 1, 10, 135, false},
      {at0, at90, 1, 10, 90, true},
      {at0, at90, 1, 10, 90.0 + 0.00004 / 10 * 57.29577951308232, true},  // within 0.00005 / r
      {at0, at90, 1, 10, 90.0 + 0.0001 / 10 * 57.29577951308232, false},
      {at90, at0, -1, 10, 45, true},   // clockwise from 90 down to 0
      {at90, at0, -1, 10, 180, false},
      {at0, at90, 1, 0.00001, 90.0 + 0.0009 * 57.29577951308232, true}, // tiny radius: 0.001
      {at0, at0, 1, 10, 200, true},    // equal ends: the whole circle
  };
  for (const auto& k : cases) {
    const double a = k.probe_deg / 57.29577951308232;
    // The probe stays 10 from the centre even in the row whose radius is 0.00001, so that row
    // exercises the angular tolerance alone.
    const Point3 p{10 * std::cos(a), 10 * std::sin(a), 0};
    EXPECT_EQ(on_arc(c, k.start, k.end, k.direction, k.radius, p), k.want) << k.probe_deg << " dir " << k.direction;
  }
}

// The angle returned lies opposite the first side. Flat triangles are accepted and give exactly pi
// or 0, while three zero sides or sides that cannot meet are refused.
TEST(Angles, CircleIntersectionAngle) {
  double angle = -1;
  ASSERT_TRUE(circle_intersection_angle(5, 3, 4, angle));
  EXPECT_NEAR(angle, pi / 2, 1e-12);  // right angle opposite the hypotenuse
  ASSERT_TRUE(circle_intersection_angle(1, 1, 1, angle));
  EXPECT_NEAR(angle, pi / 3, 1e-12);
  ASSERT_TRUE(circle_intersection_angle(7, 3, 4, angle));  // s - a = 0: flat triangle
  EXPECT_EQ(angle, pi);
  ASSERT_TRUE(circle_intersection_angle(1, 3, 4, angle));  // s - b = 0
  EXPECT_EQ(angle, 0.0);
  EXPECT_FALSE(circle_intersection_angle(0, 0, 0, angle));
  EXPECT_FALSE(circle_intersection_angle(10, 1, 1, angle)); // no triangle
}

TEST(ElementGeometry, EllipsePointsFrameAndTangents) {
  Element e;
  set_elem_kind(e, kind_ellipse);
  set_center_point(e, {1, 1, 5});
  set_axis_length_a(e, 4);  // half axes 2 and 1
  set_axis_length_b(e, 2);
  set_axis_angle(e, pi / 2);
  Point3 p{0, 0, 8};
  ellipse_point(e, 0, p);
  expect_near(p, {1, 3, 8}, "t = 0 lies along the axis angle");
  // A quarter turn on from the axis angle pi / 2 points along -x, so the half axis of 1 leads from
  // (1, 1) to (0, 1).
  ellipse_point(e, pi / 2, p);
  expect_near(p, {0, 1, 8}, "t = pi / 2");
  // Relative to the centre the point is (-1, 0); turning back by the axis angle gives (0, 1), and
  // scaling y by a / b = 2 gives (0, 2).
  expect_near(ellipse_frame(e, {0, 1, 8}), {0, 2, 0}, "frame makes a circle of radius a / 2");

  Element arc;
  set_elem_kind(arc, kind_arc);
  set_center_point(arc, {0, 0, 0});
  set_start_point(arc, {1, 0, 0});
  set_end_point(arc, {0, 1, 0});
  set_direction(arc, 1);
  // The flag picks the end of the element: false the start, true the end. The tangent follows the
  // direction of travel, so reversing the arc below turns it by pi.
  EXPECT_NEAR(tangent_direction(arc, false), pi / 2, eps);
  EXPECT_NEAR(tangent_direction(arc, true), pi, eps);
  set_direction(arc, -1);
  EXPECT_NEAR(tangent_direction(arc, false), 3 * pi / 2, eps);
  Element line;
  set_elem_kind(line, kind_line);
  set_start_point(line, {1, 1, 0});
  set_end_point(line, {1, -4, 0});
  EXPECT_NEAR(tangent_direction(line, true), 3 * pi / 2, eps);
}

} // namespace
} // namespace translator
