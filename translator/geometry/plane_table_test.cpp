/*
 * Pins the behaviour of the plane table through its public functions: built-in planes, the byte
 * layout of a record, finding and adding by name, automatic names, planes from three points, and
 * points and angles carried between planes. Cases that add planes count on starting with the three
 * built-in ones, so the first addition gets index 3 and later expected indices follow from the
 * calls before them. Coordinates made by swapping axes or adding whole numbers are compared
 * exactly; turned axes and angles mostly get a tolerance.
 */
#include "translator/geometry/plane_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "translator/geometry/store_fixture_test.h"

namespace translator {
namespace {


class PlaneTable : public testing::StoreTest {
protected:
  // Rows 1 and 2 are y and z turned by the angle, so the normal is (0, -sin, cos). The rows are
  // already orthonormal, which matters where a plane is stored without normalising.
  static PlaneTransform tilted(double angle) {
    PlaneTransform t;  // turned about the x axis
    t.rows = {Point3{1, 0, 0}, Point3{0, std::cos(angle), std::sin(angle)},
              Point3{0, -std::sin(angle), std::cos(angle)}};
    return t;
  }
};

// Each coordinate may differ by 1e-12, room for the last bits lost in square roots and divisions.
void expect_near(const Point3& got, const Point3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-12) << what;
  EXPECT_NEAR(got.y, want.y, 1e-12) << what;
  EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

TEST_F(PlaneTable, BuiltInPlanes) {
  ASSERT_EQ(plane_count(), 3);
  // Row k is where local axis k points in base coordinates. XZ_PLANE's normal is -y and not +y
  // because x cross z gives (0, -1, 0), which keeps the frame right-handed.
  const struct {
    const char* name;
    Point3 rows[3];
  } planes[] = {{"XY_PLANE", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                {"YZ_PLANE", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
                {"XZ_PLANE", {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}};
  for (int i = 0; i < 3; ++i) {
    const PlaneRecord& r = *plane_record(i);
    EXPECT_EQ(plane_name(r), planes[i].name);
    const PlaneTransform t = plane_transform(r);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.rows[k], planes[i].rows[k]) << planes[i].name << " row " << k;
    EXPECT_EQ(t.origin, (Point3{0, 0, 0}));
    EXPECT_EQ(z_level_flag(r), 0);
    EXPECT_EQ(plane_flags(r), 0);
    for (double v : plane_projection(r)) EXPECT_EQ(v, 0.0) << "not computed for built-in planes";
  }
  // Index 3 is one past the last plane in use, so the bound is the count of planes and not the
  // size of the table.
  EXPECT_EQ(plane_record(3), nullptr);
  EXPECT_EQ(plane_record(-1), nullptr);
}

TEST_F(PlaneTable, RecordFieldsAtTheirOffsets) {
  PlaneRecord r;
  PlaneTransform t;
  // The values 1 to 20 run through rows, origin and projection in storage order, so the double at
  // byte 8 * i must read i + 1: origin.x, set to 10, is double 9 at byte 72.
  t.rows = {Point3{1, 2, 3}, Point3{4, 5, 6}, Point3{7, 8, 9}};
  t.origin = {10, 11, 12};
  set_plane_transform(r, t);
  set_plane_projection(r, {13, 14, 15, 16, 17, 18, 19, 20});
  set_z_level_flag(r, -1);
  // A value with its top bit set and two different bytes shows both the width and the byte order:
  // 0x23 comes first, at 162, then 0xC1.
  set_plane_flags(r, 0xC123);
  // Nine characters go in and eight are kept, which leaves byte 172 for the terminating zero.
  set_plane_name(r, "VIEWNAME9");
  for (int i = 0; i < 20; ++i) {
    double v;
    std::memcpy(&v, &r.bytes[static_cast<size_t>(8 * i)], 8);
    EXPECT_EQ(v, i + 1.0) << "double " << i;
  }
  EXPECT_EQ(r.bytes[160], 0xFF);
  EXPECT_EQ(r.bytes[161], 0xFF);
  EXPECT_EQ(r.bytes[162], 0x23);
  EXPECT_EQ(r.bytes[163], 0xC1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.bytes[164])), "VIEWNAME");
  EXPECT_EQ(r.bytes[172], 0);
  EXPECT_EQ(plane_name(r), "VIEWNAME");
  EXPECT_EQ(plane_normal(r), (Point3{7, 8, 9}));
}

TEST_F(PlaneTable, FindOrAddPlane) {
  PlaneTransform t;
  // The rows have lengths 2, 3 and 4, so a stored unit row proves the scaling; the origin is a
  // position and must stay 5, 6, 7.
  t.rows = {Point3{0, 2, 0}, Point3{0, 0, 3}, Point3{4, 0, 0}};
  t.origin = {5, 6, 7};
  EXPECT_EQ(find_or_add_plane("SIDE", t, true), -1);
  EXPECT_EQ(plane_count(), 3);
  EXPECT_EQ(find_or_add_plane("SIDE", t, false), 3);
  const PlaneRecord& r = *plane_record(3);
  const PlaneTransform stored = plane_transform(r);
  EXPECT_EQ(stored.rows[0], (Point3{0, 1, 0})) << "rows are normalised";
  EXPECT_EQ(stored.rows[2], (Point3{1, 0, 0}));
  EXPECT_EQ(stored.origin, (Point3{5, 6, 7}));
  const PlanarMap map = plane_projection(r);
  // The x and y of each stored row, then of the origin: (0,1,0) gives 0, 1; (0,0,1) gives 0, 0;
  // (1,0,0) gives 1, 0; the origin gives 5, 6.
  const PlanarMap want{0, 1, 0, 0, 1, 0, 5, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(map[i], want[i]) << i;
  EXPECT_EQ(find_or_add_plane("SIDE", tilted(1.0), false), 3) << "a known name keeps its plane";
  EXPECT_EQ(find_or_add_plane("XZ_PLANE", t, true), 2);
  // Names are compared with their case, so the lower-case spelling finds nothing.
  EXPECT_EQ(find_or_add_plane("xz_plane", t, true), -1);
  EXPECT_EQ(find_or_add_plane("SIDEVIEW1", t, false), 4);
  EXPECT_EQ(find_or_add_plane("SIDEVIEW2", t, false), 4) << "only 8 characters count";
}

TEST_F(PlaneTable, FullTableRefusesPlanes) {
  // The setting has to be in place before init_plane_table, which sizes the table from it. With
  // three places taken by the built-in planes, 247 additions fill it.
  settings.max_ref_planes = 250;
  init_plane_table();
  for (int i = 3; i < 250; ++i) ASSERT_EQ(find_or_add_plane(testing::numbered_name("P", i), PlaneTransform{}, false), i);
  EXPECT_EQ(find_or_add_plane("ONE MORE", PlaneTransform{}, false), -1);
  EXPECT_EQ(add_unique_plane(PlaneTransform{}, 0), -1);
  // The normal of these points runs along (0, -1, 1), parallel to no plane in the table, so a new
  // plane would be needed and the call must fail.
  EXPECT_EQ(plane_from_three_points({0, 0, 0}, {1, 0, 0}, {0, 1, 1}), -1);
  EXPECT_EQ(plane_count(), 250);
  // A full table still answers for names it already holds.
  EXPECT_EQ(find_or_add_plane("P17", PlaneTransform{}, false), 17);
}

TEST_F(PlaneTable, AutomaticNames) {
  // A name without digits counts as 0, so AUTO gives AUTO1. X1234567 reads just its last four
  // digits, 4567, and keeps X123 in front of 4568. ABCDEFG9 grows to two digits, so the stem gives
  // up its G to stay within 8 characters.
  const struct {
    const char* name;
    const char* next;
  } cases[] = {{"AUTO1", "AUTO2"},     {"AUTO9", "AUTO10"},     {"AUTO99", "AUTO100"},
               {"AUTO9999", "AUTO0"},  {"AUTO", "AUTO1"},       {"AUTOX12", "AUTOX13"},
               {"X1234567", "X1234568"}, {"ABCDEFG9", "ABCDEF10"}, {"ABCDEFGH", "ABCDEFG1"},
               {"A9999", "A0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(next_auto_plane_name(c.name), c.next) << c.name;
    EXPECT_LE(next_auto_plane_name(c.name).size(), 8u) << c.name;
  }
}

TEST_F(PlaneTable, AddUniquePlaneTakesTheFirstFreeName) {
  EXPECT_EQ(add_unique_plane(tilted(0.5), 0), 3);
  EXPECT_EQ(find_or_add_plane("AUTO2", tilted(0.6), false), 4); // as a VIEW could name it
  // The number in a name is not the index: AUTO1 sits at 3 and AUTO2 is taken by the plane at 4,
  // so this one becomes AUTO3 at index 5.
  EXPECT_EQ(add_unique_plane(tilted(0.7), 77), 5);
  EXPECT_EQ(plane_name(*plane_record(3)), "AUTO1");
  EXPECT_EQ(plane_name(*plane_record(5)), "AUTO3");
  EXPECT_EQ(plane_flags(*plane_record(5)), 77);
  EXPECT_EQ(z_level_flag(*plane_record(5)), 0);
  const PlaneTransform t = plane_transform(*plane_record(5));
  EXPECT_EQ(t.rows[1], tilted(0.7).rows[1]) << "copied as given";
  // Entry 3 of the projection is the y of row 1, here cos(0.7), so the projection is computed for
  // automatic planes too.
  EXPECT_EQ(plane_projection(*plane_record(5))[3], tilted(0.7).rows[1].y);
  // AUTO2 and AUTO3 move down to 3 and 4. The next plane therefore lands at 5 and takes the freed
  // AUTO1; the one after finds 1 to 3 in use and becomes AUTO4.
  plane_remove(3);
  EXPECT_EQ(add_unique_plane(tilted(0.8), 0), 5);
  EXPECT_EQ(plane_name(*plane_record(5)), "AUTO1") << "a released name is used again";
  EXPECT_EQ(add_unique_plane(tilted(0.9), 0), 6);
  EXPECT_EQ(plane_name(*plane_record(6)), "AUTO4");
}

TEST_F(PlaneTable, PlaneFromThreePoints) {
  // Points in a horizontal plane, either turn: plane 0 has a parallel normal.
  EXPECT_EQ(plane_from_three_points({5, 5, 2}, {9, 5, 2}, {5, 9, 2}), 0);
  // Going the other way round turns the normal to -z; opposite normals share a plane, so none is
  // added.
  EXPECT_EQ(plane_from_three_points({5, 5, 2}, {9, 5, 2}, {5, 1, 2}), 0);
  // A vertical plane through x and z: the normal is -y, parallel to XZ_PLANE's.
  EXPECT_EQ(plane_from_three_points({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), 2);
  // The x axis is (2,0,0) made unit length and the y point lies off it by (0,1,1), so the normal
  // is (0, -1, 1) over the square root of 2, unlike that of any built-in plane.
  const int tilted_plane = plane_from_three_points({1, 1, 1}, {3, 1, 1}, {1, 2, 2});
  ASSERT_EQ(tilted_plane, 3);
  const PlaneTransform t = plane_transform(*plane_record(3));
  expect_near(t.rows[0], {1, 0, 0}, "x axis");
  expect_near(t.rows[1], {0, std::sqrt(0.5), std::sqrt(0.5)}, "y axis");
  expect_near(t.rows[2], {0, -std::sqrt(0.5), std::sqrt(0.5)}, "normal");
  EXPECT_EQ(t.origin, (Point3{0, 0, 0})) << "only the orientation comes from the points";
  EXPECT_EQ(plane_name(*plane_record(3)), "AUTO1");
  EXPECT_EQ(plane_from_three_points({0, 0, 0}, {0, 1, 1}, {5, 0, 0}), 3) << "opposite normal";
  EXPECT_EQ(plane_from_three_points({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), -1) << "points on a line";
  EXPECT_EQ(plane_from_three_points({0, 0, 0}, {0, 0, 0}, {2, 2, 2}), -1) << "no x axis";
  // Of all the calls above one added a plane; the matches and the two failures left the table
  // alone.
  EXPECT_EQ(plane_count(), 4);
}

TEST_F(PlaneTable, PlaneFromThreePointsTracesItsPoints) {
  // The returned index is ignored here, since just the trace lines count: one per point in
  // argument order, whole numbers without decimals.
  reporter.tracing = true;
  plane_from_three_points({1.5, -2, 0}, {3, 0, 0}, {0, 4, 0.25});
  EXPECT_EQ(reporter.traces,
            (std::vector<std::string>{"origin = 1.5, -2, 0", "x_plus = 3, 0, 0", "y_plus = 0, 4, 0.25"}));
}

TEST_F(PlaneTable, PlaneToPlane) {
  // Plane 1 puts (1,2,3) at 1*(0,1,0) + 2*(0,0,1) + 3*(1,0,0) = (3,1,2) in the base plane; the
  // rows of plane 2 then read 3, 2 and -1 from that.
  const Point3 p{1, 2, 3};
  EXPECT_EQ(plane_to_plane(p, 1, 0), (Point3{3, 1, 2}));
  EXPECT_EQ(plane_to_plane(p, 1, 2), (Point3{3, 2, -1}));
  EXPECT_EQ(plane_to_plane(plane_to_plane(p, 1, 2), 2, 1), p);
  const Point3 odd{0.1, 1.0 / 3.0, 1.0e6};
  // Starts as true so that the false expected below shows the flag is written even when the point
  // is merely copied, although its z is exactly at the limit.
  bool unset = true;
  EXPECT_EQ(plane_to_plane(odd, 2, 2, &unset), odd) << "same plane: copied without rounding";
  EXPECT_FALSE(unset);
  EXPECT_EQ(plane_to_plane({1, 2, 1.0e6}, 1, 0, &unset), (Point3{0, 1, 2}));
  EXPECT_TRUE(unset);
  EXPECT_EQ(plane_to_plane(p, -1, 0), p);
  EXPECT_EQ(plane_to_plane(p, 1, 99), (Point3{3, 1, 2})) << "a plane outside the table is the base plane";
}

TEST_F(PlaneTable, PlaneToPlaneFollowsTableChanges) {
  PlaneTransform a;
  a.origin = {100, 0, 0};
  PlaneTransform b;
  b.origin = {0, 200, 0};
  ASSERT_EQ(find_or_add_plane("A", a, false), 3);
  EXPECT_EQ(plane_to_plane({1, 1, 1}, 3, 0), (Point3{101, 1, 1}));
  // The second call with the same pair must give the same point when the kept transform is used.
  EXPECT_EQ(plane_to_plane({1, 1, 1}, 3, 0), (Point3{101, 1, 1}));
  plane_remove(3);
  // Index 3 now means another plane. A transform kept from before would still give (101,1,1).
  ASSERT_EQ(find_or_add_plane("B", b, false), 3);
  EXPECT_EQ(plane_to_plane({1, 1, 1}, 3, 0), (Point3{1, 201, 1}));
  EXPECT_EQ(plane_to_plane({1, 1, 1}, 0, 4), (Point3{1, 1, 1}));
  ASSERT_EQ(find_or_add_plane("A", a, false), 4);
  // Plane 4 counted as the base plane a moment ago; adding it must also drop the kept transform.
  // The point is now 1 - 100 = -99 along x.
  EXPECT_EQ(plane_to_plane({1, 1, 1}, 0, 4), (Point3{-99, 1, 1}));
}

TEST_F(PlaneTable, AngleToPlane) {
  PlaneTransform turned = rotation_about_z(pi / 2);
  // An origin away from zero shows that an angle depends on the axes alone.
  turned.origin = {5, 5, 5};
  ASSERT_EQ(find_or_add_plane("TURNED", turned, false), 3);
  // 0.25 less a quarter turn is about -1.32, so a full turn is added to give about 4.96.
  EXPECT_NEAR(angle_to_plane(0.25, 0, 3), 0.25 - pi / 2 + two_pi, 1e-12);
  EXPECT_NEAR(angle_to_plane(0.25, 3, 0), 0.25 + pi / 2, 1e-12);
  EXPECT_NEAR(angle_to_plane(0.25, 3, 3), 0.25, 1e-12);
}

TEST_F(PlaneTable, ShapeFileRecordsAndTruncation) {
  PlaneRecord r;
  set_plane_name(r, "FROMFILE");
  // Byte 100 lies inside the stored doubles; keeping it shows that an appended record is taken
  // byte for byte and its projection is not computed again.
  r.bytes[100] = 0x5A;
  EXPECT_EQ(plane_append_record(r), 3);
  EXPECT_EQ(plane_append_record(r), 4);
  EXPECT_EQ(plane_record(4)->bytes, r.bytes);
  // Both appended planes carry this name, and the lookup gives the first.
  EXPECT_EQ(find_or_add_plane("FROMFILE", PlaneTransform{}, true), 3);
  plane_table_truncate(0);
  EXPECT_EQ(plane_count(), 3) << "the built-in planes stay";
  EXPECT_EQ(find_or_add_plane("FROMFILE", PlaneTransform{}, true), -1);
  store_reset();
  EXPECT_EQ(plane_count(), 0);
  EXPECT_EQ(find_or_add_plane("X", PlaneTransform{}, false), -1) << "no table until it is made again";
}

} // namespace
} // namespace translator
