/*
 * Checks the grid variant of the contour search against the plain linear search, which serves as
 * the reference. A fixture builds pseudo-random drawings in the shared element store from a seeded
 * generator. One test puts the same queries to both searches; the other sorts the same drawing
 * once with each method and compares copies of the resulting records and planes. Store, plane
 * table and settings are shared state, so they are reset before each drawing is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "translator/geometry/contour_search.h"
#include "translator/geometry/drawing_fixture_test.h"
#include "translator/geometry/in_plane.h"
#include "translator/geometry/sort_elements.h"

namespace translator::testing {
namespace {

class SearchTest : public DrawingTest {
protected:
  std::mt19937 random{1};

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
  // A coordinate on a coarse lattice, so that ends coincide and distances tie.
  double lattice(double step, int steps) { return step * below(steps); }

  // Leaves the random generator alone: a caller that needs the same drawing twice has to reseed it
  // as well.
  void fresh_drawing() {
    store_reset();
    init_plane_table();
    settings = ConversionSettings{};
  }

  // Contours drawn from lattice points with small gaps, some reversed, duplicated or loose,
  // with points, circles and polylines among them; shuffled.
  // far_point: a line just beyond the first search box (the grid cannot be used); far_lines:
  // lines the plain search never finds, with ends near 1e38, not numbers or beyond 3e6, some
  // with the other end among the contours.
  void generated_drawing(int contours, bool three_d, bool far_point, int names = 2, bool far_lines = false) {
    // 0.0009 and 0.00105 lie just below and just above 0.001, one of the connect tolerances
    // tested.
    const double gaps[] = {0.0, 0.0, 0.0004, 0.0009, 0.00105, 0.002};
    std::vector<std::function<void()>> makers;
    for (int c = 0; c < contours; ++c) {
      const double x = lattice(10, 12), y = lattice(10, 12);
      const int layer = below(3);
      const std::string name = names > 2 ? "N" + std::to_string(below(names)) : below(4) == 0 ? "B" : "*";
      const int sides = 3 + below(3);
      const bool backwards = below(2) == 0;
      const int plane = three_d ? below(4) : 0;
      std::vector<Point3> corners;
      for (int k = 0; k < sides; ++k) {
        const double a = two_pi * k / sides;
        corners.push_back({x + 4 * std::cos(a), y + 4 * std::sin(a), three_d && below(5) == 0 ? lattice(1, 3) : 0.0});
      }
      for (int k = 0; k < sides; ++k) {
        Point3 from = corners[static_cast<size_t>(k)];
        Point3 to = corners[static_cast<size_t>((k + 1) % sides)];
        // Only the end is moved, so the next side still starts at the exact corner and the gap
        // lies between the two.
        to.x += gaps[below(6)];
        if (backwards) std::swap(from, to);
        const bool as_arc = below(3) == 0;
        // Captured by copy because the makers run after these loop variables are gone. The below()
        // inside is drawn only then, in shuffled order, which still repeats for an equal seed.
        makers.push_back([=, this] {
          // A half circle with the side as its diameter: for ends (0,0) and (4,0) the centre is
          // (2,0) and the radius 2.
          Element& e = as_arc ? arc({(from.x + to.x) / 2, (from.y + to.y) / 2, from.z}, distance2(from, to) / 2,
                                    direction_angle(to, from), direction_angle(from, to), below(2) == 0 ? 1 : -1, layer)
                              : line(from, to, layer);
          if (!as_arc) {
            set_start_point(e, from);
            set_end_point(e, to);
          }
          set_plane_index(e, static_cast<int16_t>(plane));
          name_it(e, name);
        });
      }
    }
    for (int k = 0; k < contours / 3; ++k) {
      const Point3 a{lattice(10, 12), lattice(10, 12), 0};
      makers.push_back([=, this] { line(a, {a.x + 5, a.y, 0}, below(3)); });
      makers.push_back([=, this] { point(a, below(3)); });
      makers.push_back([=, this] { set_elem_kind(arc(a, 2, 0, two_pi, 1, below(3)), kind_circle); });
      makers.push_back([=, this] { curve(kind_polyline, a, {a.x, a.y + 5, 0}, below(3)); });
    }
    if (far_point) makers.push_back([this] { line({2.0e6, 0, 0}, {2.0e6 + 1, 0, 0}); });
    for (int k = 0; far_lines && k < contours / 2; ++k) {
      const Point3 far_ends[] = {{1.0e38, 2.0e38, 0}, {-1.0e38, 5, 0}, {3, std::nan(""), 0}, {4.0e6, -4.0e6, 0}};
      // The start is always a far end; one time in three the other end is a lattice point in the
      // contours' area.
      const Point3 a = far_ends[below(4)];
      const Point3 b = below(3) == 0 ? Point3{lattice(10, 12), lattice(10, 12), 0} : far_ends[below(4)];
      makers.push_back([=, this] { line(a, b, below(3)); });
    }
    std::shuffle(makers.begin(), makers.end(), random);
    for (const auto& make : makers) make();
  }
  // Needed by the makers, where the local string called name hides the fixture's name() function.
  void name_it(Element& e, const std::string& text) { name(e, text); }

  struct Snapshot {
    std::vector<std::vector<uint8_t>> elements;
    std::vector<std::vector<uint8_t>> planes;
  };
  // Copies whole records and node lists, so a result outlives the next store reset. Comparing
  // bytes also lets coordinates that are not numbers match themselves, which comparing doubles
  // would not.
  static Snapshot snapshot() {
    Snapshot s;
    for (int i = 0; i < element_count; ++i) {
      const Element& e = *element_table[i];
      std::vector<uint8_t> bytes(e.bytes.begin(), e.bytes.end());
      bytes.insert(bytes.end(), e.nodes.begin(), e.nodes.end());
      s.elements.push_back(bytes);
    }
    for (int p = 0; p < plane_count(); ++p) {
      s.planes.emplace_back(plane_record(p)->bytes.begin(), plane_record(p)->bytes.end());
    }
    return s;
  }
};

// The grid answers searches from many points and ranges as the plain search does.
TEST_F(SearchTest, GridFindsWhatThePlainSearchFinds) {
  // -1.0 is no tolerance but selects the pass with far lines, which connects at 0.5.
  for (const double tolerance : {0.001, 0.5, 3.0, -1.0}) {
    const bool far_lines = tolerance < 0;
    fresh_drawing();
    settings.connect_tolerance = far_lines ? 0.5 : tolerance;
    generated_drawing(60, false, false, 2, far_lines);
    const int last = element_count - 1;
    mark_for_plane(0, last, 0);
    ContourSearch search(SearchMethod::grid);
    search.begin_plane(0, 0, last);
    search.find(0, last, {1.0e5, 1.0e5, 0}); // meets nothing: tests every element
    int first = 0;
    for (int q = 0; q < 3000; ++q) {
      // first grows ten times by at most 19, so to 190 at most, while the drawing has at least 60
      // * 3 + 20 * 4 = 260 elements. below() therefore gets a positive argument, and each range
      // holds at least 41 elements.
      if (q % 300 == 299) first += below(20); // the unordered part only ever shrinks at its front
      const int to = std::min(element_count - 1, first + 40 + below(element_count - first)); // grid-sized ranges
      // Drawn from the whole table, so the query may sit at the end of an element outside the
      // searched range.
      const Element& near = *element_table[below(element_count)];
      Point3 at = below(2) == 0 ? start_point(near) : end_point(near);
      at.x += below(3) == 0 ? 0.0 : uniform(-2 * tolerance, 2 * tolerance);
      at.y += below(3) == 0 ? 0.0 : uniform(-2 * tolerance, 2 * tolerance);
      if (below(10) == 0) at = {uniform(-200, 300), uniform(-200, 300), 0};
      if (below(50) == 0) {
        const Point3 far_away[] = {{-9.0e5, 40, 0}, {60, 9.5e5, 0}, {1e300, 0, 0}, {-5e6, 3, 0}, {std::nan(""), 0, 0}};
        at = far_away[below(5)];
      }
      const NextElement want = find_next_element(0, first, to, at);
      const NextElement got = search.find(first, to, at);
      ASSERT_EQ(got.index, want.index) << "tolerance " << tolerance << " query " << q << " at " << at.x << "," << at.y;
      if (want.index >= 0) {
        ASSERT_EQ(got.match, want.match) << "tolerance " << tolerance << " query " << q;
      }
    }
    // Equal answers would prove little if the grid were hardly used, so nearly all of the 3000
    // queries must have gone through it.
    EXPECT_GT(search.grid_searches(), 2900) << tolerance;
  }
}

// Whole sorts with the plain search and with the grid leave the same table, byte for byte.
TEST_F(SearchTest, SortWithTheGridGivesTheTableOfThePlainSearch) {
  const struct {
    const char* name;
    int contours;
    bool three_d;
    bool far_point;
    int names;
    bool far_lines = false;
  } cases[] = {
      {"2-D drawing", 150, false, false, 2},
      {"another 2-D drawing", 150, false, false, 2},
      {"3-D drawing with planes", 150, true, false, 2},
      {"a point beyond the first search box", 60, false, true, 2},
      {"many names", 200, false, false, 9},
      {"many names in 3-D", 200, true, false, 5},
      {"lines far beyond every search box", 150, false, false, 2, true},
      {"lines far beyond every search box in 3-D", 150, true, false, 2, true},
      {"nothing but far lines", 0, false, false, 2, true},
  };
  // Each case gets its own seed, which is what tells the two 2-D cases with equal parameters
  // apart.
  uint32_t seed = 11;
  for (const auto& c : cases) {
    Snapshot sorted[2];
    for (int method = 0; method < 2; ++method) {
      fresh_drawing();
      settings.use_3d_shape = c.three_d ? 1 : 0;
      PlaneTransform tilted;
      tilted.rows = {Point3{1, 0, 0}, Point3{0, 0.6, 0.8}, Point3{0, -0.8, 0.6}};
      // Index 3 for the new plane makes 0 to 3 valid, the range generated_drawing draws from in
      // 3-D cases.
      ASSERT_EQ(find_or_add_plane("TILTED", tilted, false), 3);
      // Reseeded for each method, so both sort the same drawing.
      random.seed(seed);
      generated_drawing(c.contours, c.three_d, c.far_point, c.names, c.far_lines);
      // With no contours generated_drawing adds nothing here, as its far lines number contours /
      // 2. Steps of 1.0e32 are well above the spacing of doubles near 1.0e38, so the 200 lines
      // stay distinct.
      if (c.contours == 0) {
        for (int k = 0; k < 200; ++k) line({1.0e38 + k * 1.0e32, 1.0e38, 0}, {1.0e38, -1.0e38 - k * 1.0e32, 0});
      }
      sort_elements(method == 0 ? SearchMethod::linear : SearchMethod::grid);
      sorted[method] = snapshot();
    }
    ++seed;
    ASSERT_EQ(sorted[0].elements.size(), sorted[1].elements.size()) << c.name;
    for (size_t i = 0; i < sorted[0].elements.size(); ++i) {
      ASSERT_EQ(sorted[0].elements[i], sorted[1].elements[i]) << c.name << ": element " << i;
    }
    // Records refer to planes by index, so equal records mean the same only if the plane tables
    // agree too.
    EXPECT_EQ(sorted[0].planes, sorted[1].planes) << c.name;
  }
}

} // namespace
} // namespace translator::testing
