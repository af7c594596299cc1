/*
 * Checks plane_from_lines against a table of small drawings and against reference_plane, a plain
 * double loop run on random drawings. Each drawing starts with just the three built-in planes, so
 * an expected 3 means a newly made plane, 0 to 2 an existing one and -1 none. The random test
 * builds one drawing twice from the same seed and compares the returned index and the bytes of the
 * plane table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "translator/geometry/drawing_fixture_test.h"
#include "translator/geometry/line_plane.h"

namespace translator::testing {
namespace {

class LinePlaneTest : public DrawingTest {
protected:
  // Planes left from an earlier drawing would be matched as parallel or shift the index of a new
  // one, so the expected numbers hold only on a rebuilt table.
  void fresh_drawing() {
    store_reset();
    init_plane_table();
    settings = ConversionSettings{};
  }

  // The search as it reads: every line of first..last against every other of the group, in
  // table order.
  static int reference_plane(int group_first, int first, int last) {
    const double tolerance = settings.connect_tolerance;
    // Puts a line's ends into plane 0 coordinates, since lines may be stored in different planes;
    // false when the direction cannot be normalized, which drops the line as candidate and as
    // neighbour.
    const auto base = [](const Element& e, Point3& s, Point3& t, Point3& dir) {
      s = plane_to_plane(start_point(e), plane_index(e), 0);
      t = plane_to_plane(end_point(e), plane_index(e), 0);
      dir = vec_sub(t, s);
      return vec_normalize(dir) == 0;
    };
    for (int i = first; i <= last; ++i) {
      Point3 a, b, dir;
      if (elem_kind(*element_table[i]) != kind_line || !base(*element_table[i], a, b, dir)) continue;
      double best = not_applicable;
      bool found = false;
      Point3 far_end;
      for (int k = group_first; k <= last; ++k) {
        Point3 s, t, other;
        if (k == i || elem_kind(*element_table[k]) != kind_line || !base(*element_table[k], s, t, other) ||
            vec_parallel(dir, other) != 0) {
          continue;
        }
        const double ds = distance3(s, b);
        // The strict comparison lets the earlier line win a tie, and a line's start win over its
        // own end.
        if (ds <= tolerance && ds < best) {
          best = ds;
          far_end = t;
          found = true;
        }
        const double dt = distance3(t, b);
        if (dt <= tolerance && dt < best) {
          best = dt;
          far_end = s;
          found = true;
        }
      }
      // Only the nearest neighbour is judged: when it fails here, the search goes on with the next
      // line, not with the second nearest neighbour.
      if (!found || distance2(a, far_end) <= same_point_tolerance) continue;
      return plane_from_three_points(b, a, far_end);
    }
    return -1;
  }
};

TEST_F(LinePlaneTest, PlaneOfALineAndItsNearestNeighbourAtAnAngle) {
  const struct {
    const char* name;
    std::function<void()> build;
    int plane;
    int first = 0; // the first line still to be ordered
  } cases[] = {
      {"an oblique corner makes a new plane",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1, 0, 1}, {1, 1, 1});
       },
       3},
      {"a corner in the x-z plane gives that plane",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1, 0, 1}, {2, 0, 1});
       },
       2},
      {"the nearest neighbour counts",
       [&] {
         // The second line, 0.0005 off, would give the oblique plane 3; the third meets the corner
         // exactly and gives plane 2.
         line({0, 0, 0}, {1, 0, 1});
         line({1.0005, 0, 1}, {1, 1, 1});
         line({1, 0, 1}, {2, 0, 1});
       },
       2},
      {"a neighbour's end meets as well as its start",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1, 1, 1}, {1.0002, 0, 1});
         line({1.0005, 0, 1}, {2, 0, 1});
       },
       3},
      {"parallel neighbours make no plane",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1, 0, 1}, {2, 0, 2});
       },
       -1},
      {"a far end straight above the start makes no plane",
       [&] {
         // Start and far end are 5 apart in z but share x and y, so distance2 is 0.
         line({0, 0, 0}, {1, 0, 1});
         line({1, 0, 1}, {0, 0, 5});
       },
       -1},
      {"neighbours beyond the tolerance make no plane",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1.0011, 0, 1}, {1, 1, 1});
       },
       -1},
      {"a neighbour already ordered counts",
       [&] {
         line({1, 0, 1}, {2, 0, 1});
         line({0, 0, 0}, {1, 0, 1});
       },
       2, 1},
      {"a line already ordered makes no plane",
       [&] {
         line({0, 0, 0}, {1, 0, 1});
         line({1, 0, 1}, {1, 1, 1});
       },
       -1, 1},
  };
  for (const auto& c : cases) {
    fresh_drawing();
    c.build();
    EXPECT_EQ(plane_from_lines(0, c.first, element_count - 1), c.plane) << c.name;
  }
  fresh_drawing();
  line({0, 0, 0}, {1, 0, 1});
  line({1, 0, 1}, {1, 1, 1});
  ASSERT_EQ(plane_from_lines(0, 0, 1), 3);
  // With u = (-1, 0, -1) / sqrt 2 towards the start and v = (0, 1, 0) towards the far end, u x v
  // is (1, 0, -1) / sqrt 2.
  const Point3 n = plane_normal(*plane_record(3));
  EXPECT_NEAR(n.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(n.y, 0.0, 1e-12);
  EXPECT_NEAR(n.z, -std::sqrt(0.5), 1e-12);
}

TEST_F(LinePlaneTest, SameAsEveryLineAgainstEveryOther) {
  std::mt19937 random(5);
  int made = 0;
  for (int drawing = 0; drawing < 40; ++drawing) {
    int want_plane = 0, got_plane = 0;
    std::vector<uint8_t> want_planes, got_planes;
    const uint32_t seed = random();
    for (int pass = 0; pass < 2; ++pass) {
      fresh_drawing();
      std::mt19937 lines(seed);
      const int count = 20 + static_cast<int>(lines() % 200);
      for (int k = 0; k < count; ++k) {
        const auto at = [&] {
          return Point3{0.5 * (lines() % 6), 0.5 * (lines() % 6), 0.5 * (lines() % 3)};
        };
        Point3 from = at(), to = at();
        // Adds 0 to 0.0012 to some ends, so that gaps fall on both sides of the connect tolerance.
        if (lines() % 4 == 0) to.x += 0.0004 * (lines() % 4);
        Element& e = line(from, to);
        set_plane_index(e, static_cast<int16_t>(lines() % 3));
      }
      const int first = static_cast<int>(seed % 3) * (count / 4); // sometimes a part already ordered
      const int plane = pass == 0 ? reference_plane(0, first, element_count - 1)
                                  : plane_from_lines(0, first, element_count - 1);
      std::vector<uint8_t>& planes = pass == 0 ? want_planes : got_planes;
      for (int p = 0; p < plane_count(); ++p) {
        planes.insert(planes.end(), plane_record(p)->bytes.begin(), plane_record(p)->bytes.end());
      }
      (pass == 0 ? want_plane : got_plane) = plane;
    }
    EXPECT_EQ(got_plane, want_plane) << "drawing " << drawing;
    // Counts the drawings that yield a plane, so the test cannot pass merely on -1 matching -1.
    made += want_plane >= 0 ? 1 : 0;
    EXPECT_EQ(got_planes, want_planes) << "drawing " << drawing;
  }
  EXPECT_GT(made, 20) << "most drawings yield a plane";
}

} // namespace
} // namespace translator::testing
