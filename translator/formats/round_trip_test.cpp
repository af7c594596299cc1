// What the writer writes, the neutral-format reader reads back into the same geometry: every
// kind, in 2-D and in 3-D files, within the single precision the reader keeps.
#include <vector>

#include "translator/formats/kaldex_writer.h"
#include "translator/formats/writer_fixture_test.h"
#include "translator/geometry/element_geometry.h"
#include "translator/formats/kaldex_fixture_test.h"

namespace translator {
namespace {

using testing::KaldexTest;
using testing::on_circle;

class RoundTrip : public KaldexTest {
protected:
  std::vector<const Element*> written;

  Element& read_table_element(int kind) {
    Element* e = element_allocate(kind);
    set_layer_word(*e, testing::profile_layer);
    read_table_append(e);
    written.push_back(e);
    return *e;
  }
  // A drawing of every kind the file dimension carries, after the settings record.
  void make_drawing(bool three_d) {
    export_layer_table.push_back({testing::profile_layer, "profile"});
    read_table_append(element_allocate(kind_point));
    Element& line = read_table_element(kind_line);
    set_start_point(line, {1, 2, -1});
    set_end_point(line, {4, 6, -1});
    set_top_or_depth(line, 0.5f);
    for (int dir : {1, -1}) {
      Element& arc = read_table_element(kind_arc);
      set_center_point(arc, {1, 1, -1});
      set_radius(arc, 2);
      set_direction(arc, static_cast<int16_t>(dir));
      set_start_point(arc, on_circle({1, 1, -1}, 2, 350));
      set_end_point(arc, on_circle({1, 1, -1}, 2, 100));
    }
    Element& ellipse = read_table_element(kind_ellipse);
    set_center_point(ellipse, {0, 0, -1});
    set_axis_length_a(ellipse, 6);
    set_axis_length_b(ellipse, 2);
    set_axis_angle(ellipse, 0.3);
    set_direction(ellipse, 1);
    Point3 s{0, 0, -1}, p{0, 0, -1};
    ellipse_point(ellipse, 0.2, s);
    ellipse_point(ellipse, 2.0, p);
    set_start_point(ellipse, s);
    set_end_point(ellipse, p);
    Element& spline = read_table_element(kind_spline);
    set_start_tangent(spline, {1, 0, 0});
    set_spline_word(spline, spline_start_tangent_bit | (3 << 4));
    for (const Point3& q : {Point3{0, 0, -1}, Point3{1, 1, -1}, Point3{2, 0, -1}}) element_append_node(spline, q);
    set_start_point(spline, {0, 0, -1});
    set_end_point(spline, {2, 0, -1});
    set_end_point(read_table_element(kind_point), {7, 8, -1});
    if (!three_d) return;
    Element& helix = read_table_element(kind_helix);
    set_center_point(helix, {0, 0, 0});
    set_start_point(helix, {2, 0, 0});
    set_sweep(helix, 3 * pi);
    set_direction(helix, -1);
    set_end_point(helix, {-3, 0, 6});
    Element& polyline = read_table_element(kind_polyline);
    set_start_point(polyline, {0, 0, 0});
    element_append_node(polyline, {1, 0, 0});
    element_append_node(polyline, {1, 1, 2});
    set_end_point(polyline, {1, 1, 2});
  }
};

void expect_near(const Point3& a, const Point3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 2e-5) << what;
  EXPECT_NEAR(a.y, b.y, 2e-5) << what;
  EXPECT_NEAR(a.z, b.z, 2e-5) << what;
}

TEST_F(RoundTrip, EveryKindReadsBackAsWritten) {
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3-D" : "2-D");
    fresh(three_d);
    written.clear();
    make_drawing(three_d);
    ASSERT_TRUE(write_cad_file("C:\\OUT.CAM"));
    ASSERT_EQ(read(fm.get_file("OUT.CAM")), DrawingRead::complete);
    ASSERT_EQ(element_count, static_cast<int>(written.size()));
    for (int i = 0; i < element_count; ++i) {
      const Element& w = *written[static_cast<size_t>(i)];
      const Element& r = at(i);
      SCOPED_TRACE(i);
      const int kind = elem_kind(w);
      EXPECT_EQ(elem_kind(r), kind);
      EXPECT_FLOAT_EQ(top_or_depth(r), top_or_depth(w));
      if (kind == kind_point) {
        expect_near(end_point(r), end_point(w), "point");
        continue;
      }
      // A clockwise arc comes back counterclockwise: the same arc from its other end.
      const bool reversed = kind == kind_arc && direction(w) == -1;
      expect_near(start_point(r), reversed ? end_point(w) : start_point(w), "start");
      expect_near(end_point(r), reversed ? start_point(w) : end_point(w), "end");
      if (kind == kind_arc || kind == kind_ellipse || kind == kind_helix) {
        expect_near(center_point(r), center_point(w), "centre");
      }
      if (kind == kind_helix) {
        EXPECT_NEAR(sweep(r), sweep(w), 1e-5);
        EXPECT_EQ(direction(r), direction(w));
      }
      if (kind == kind_polyline || kind == kind_spline) {
        ASSERT_EQ(node_count(r), node_count(w));
        for (int n = 0; n < node_count(w); ++n) expect_near(node_point(r, n), node_point(w, n), "node");
      }
    }
  }
}

} // namespace
} // namespace translator
