// What the writer writes, the neutral-format reader reads back into the same geometry: every
// kind, in 2-D and in 3-D files, within the single precision the reader keeps.
#include <limits>
#include <string>
#include <vector>

#include "translator/formats/jobplan_files.h"
#include "translator/formats/jobplan_fixture_test.h"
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

// Long numbers: no line is longer than the reader's pieces, so no number is cut in two.
TEST_F(RoundTrip, LongLinesContinueOnTheNextLineAndReadBackExactly) {
  fresh(true);
  settings.kaldex_decimals = 14;
  export_layer_table.push_back({testing::profile_layer, "profile"});
  read_table_append(element_allocate(kind_point));
  const Point3 from{12345678848.0, -12345678848.0, 12345678848.0};
  const Point3 to{-9876543488.0, 9876543488.0, 12345678848.0};
  Element& line = read_table_element(kind_line);
  set_start_point(line, from);
  set_end_point(line, to);
  Element& far = read_table_element(kind_line);
  set_start_point(far, {3.0e38, -3.0e38, 1.0e38});
  set_end_point(far, {1.0, 2.0, 3.0});
  ASSERT_TRUE(write_cad_file("C:\\OUT.CAM"));
  const std::string text = fm.get_file("OUT.CAM");
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start)) {
    EXPECT_LE(end - start, max_cad_line) << text.substr(start, end - start);
  }
  EXPECT_NE(text.find("12345678848.00000000000000"), std::string::npos);
  ASSERT_EQ(read(text), DrawingRead::complete);
  ASSERT_EQ(element_count, 2);
  expect_near(start_point(at(0)), from, "start");
  expect_near(end_point(at(0)), to, "end");
  EXPECT_EQ(start_point(at(1)).x, testing::single(3.0e38));
  EXPECT_EQ(end_point(at(1)).z, 3.0);
}

// Values the reader cannot hold are written as "not given", so every record comes back.
TEST_F(RoundTrip, NonFiniteValuesAreWrittenAsNotGiven) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3-D" : "2-D");
    fresh(three_d);
    export_layer_table.push_back({testing::profile_layer, "profile"});
    read_table_append(element_allocate(kind_point));
    for (double bad : {nan, -nan, inf, -inf, 1.0e300, -1.0e300, 5.0, 7.0}) {
      Element& line = read_table_element(kind_line);
      set_start_point(line, {bad, 1.0, 2.0});
      set_end_point(line, {3.0, bad, 2.0});
      Element& arc = read_table_element(kind_arc);
      set_center_point(arc, {bad, 0, 0});
      set_radius(arc, bad);
      set_direction(arc, 1);
      set_start_point(arc, {1, 0, 0});
      set_end_point(arc, {0, 1, 0});
    }
    ASSERT_TRUE(write_cad_file("C:\\OUT.CAM"));
    const std::string text = fm.get_file("OUT.CAM");
    for (const char* token : {"nan", "inf", "NAN", "INF"}) EXPECT_EQ(text.find(token), std::string::npos) << token;
    EXPECT_NE(text.find("-1000000.000000"), std::string::npos);
    ASSERT_EQ(read(text), DrawingRead::complete);
    int lines = 0, arcs = 0;
    for (int i = 0; i < element_count; ++i) {
      lines += elem_kind(at(i)) == kind_line ? 1 : 0;
      arcs += elem_kind(at(i)) == kind_arc || elem_kind(at(i)) == kind_circle ? 1 : 0;
    }
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(arcs, 8);
  }
}

// Layers named by the job plan come back to the layer entries the same job plan makes on import,
// also where the writer must change a name (blanks, control bytes): nothing is left behind.
TEST_F(RoundTrip, JobPlanNamedLayersComeBackToTheirEntries) {
  testing::Plan plan;
  plan.tools[0].cam_layer = 3;
  plan.tools[0].line = testing::tool_line(2, "dr\x01ill", 32000);
  plan.layers = {"1~WALL", "2~hole 5", "4~a\tb\x01" "c"};
  fm.put_file("PLAN.JSF", plan.text(true));
  fresh(true);
  settings.use_jobplan_layers = 1;
  jobplan_reset();
  std::string name = "C:\\PLAN.JSF";
  reporter.stop_at_message = false;
  ASSERT_EQ(read_jobplan_for_export(true, name), ExportPlanRead::read);
  read_table_append(element_allocate(kind_point));
  const struct {
    int layer_word;
    const char* entry;
  } layers[] = {{1, "WALL"}, {2, "HOLE5"}, {4, "ABC"}, {0x8000 | 3, "DRILL"}};
  for (const auto& layer : layers) {
    Element* e = element_allocate(kind_point);
    set_layer_word(*e, static_cast<uint16_t>(layer.layer_word));
    set_end_point(*e, {1, 2, 3});
    read_table_append(e);
  }
  ASSERT_TRUE(write_cad_file("C:\\OUT.CAM"));
  const std::string drawing = fm.get_file("OUT.CAM");

  fresh(true);
  settings.use_jobplan_layers = 1;
  jobplan_reset();
  fm.put_file("PLAN.JSF", plan.text());
  ASSERT_TRUE(read_jobplan_for_import("C:\\PLAN.JSF"));
  build_import_layer_entries();
  ASSERT_EQ(read(drawing), DrawingRead::complete);
  ASSERT_EQ(element_count, 4) << drawing;
  for (int i = 0; i < element_count; ++i) {
    EXPECT_EQ(tool_layer_table[static_cast<size_t>(layer_index(at(i)))].cad_layer_name, layers[i].entry) << drawing;
  }
  EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
} // namespace translator
