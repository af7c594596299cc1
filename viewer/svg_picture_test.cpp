/*
 * Loads small files through load_file and searches the SVG, page and listing texts made from the
 * resulting ViewDrawing. Each input is first written to a scratch folder, either as drawing text
 * with a job plan or as shape-file bytes assembled by hand, and the load must succeed before
 * anything is compared. Most checks match literal markup by regular expression, so the attribute
 * order and spacing of the renderer are part of what these tests fix.
 */
#include "viewer/svg_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"
#include "viewer/record_text.h"
#include "viewer/text_format.h"
#include "viewer/viewer_fixture_test.h"

namespace viewer {
namespace {

using testing::Scratch;

// A closed square on WALL, an open contour of two lines on SLOT, a hole point on DRILL.
constexpr const char* small_drawing =
    "DIM2\n"
    "LAY WALL\nZDEPTH -2\n"
    "LINE 0,0, 10,0\nLINE 10,0, 10,5\nLINE 10,5, 0,5\nLINE 0,5, 0,0\n"
    "LAY SLOT\n"
    "LINE 20,0, 30,0\nLINE 30,0, 30,4\n"
    "LAY DRILL\nZDEPTH -8\nPOINT 5, 2.5\n";

// The pattern must have a capture group, since group 1 is what is kept of each match. Matches come
// in text order and do not overlap.
std::vector<std::string> all_matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str());
  return out;
}

// Overlapping hits count too, because the search resumes one character after the last hit: "aa" is
// found twice in "aaa".
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Picture : public ::testing::Test {
protected:
  void SetUp() override {
    testing::write_text(s.path("part.cam"), small_drawing);
    testing::write_text(s.path("job.jsf"), testing::jobplan_text({"WALL", "SLOT"}));
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a loaded
    // drawing.
    ASSERT_EQ(load_file({s.path("part.cam"), "", s.path("job.jsf"), false}, d, error), LoadStatus::loaded) << error;
  }
  Scratch s;
  ViewDrawing d;
};

TEST_F(Picture, SvgIsWellFormedWithOnePathPerElementInTableOrderAndTheLegendsLayers) {
  const std::string svg = svg_picture(d, true);
  EXPECT_EQ(testing::xml_problem(svg), "");
  // Four lines on WALL, two on SLOT and the point on DRILL.
  ASSERT_EQ(d.records.size(), 7u);
  const std::vector<std::string> indices =
      all_matches(svg, std::regex("<path class=\"element[^\"]*\" data-index=\"([0-9]+)\""));
  ASSERT_EQ(indices.size(), d.records.size());
  for (size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], std::to_string(d.records[i].index)) << i;

  std::vector<std::string> expected_layers;
  // The labels are escaped as the picture does it, so the comparison with the raw SVG text holds
  // for names with markup characters as well.
  for (const ViewLayer& layer : d.layers) expected_layers.push_back(markup_escape(layer_label(layer)));
  // The dot does not match a line break, so a legend item and its text have to stand on one line
  // of the SVG.
  EXPECT_EQ(all_matches(svg, std::regex("<g class=\"legend-item\" data-layer=\"[0-9]+\">.*?<text[^>]*>([^<]*)</text>")),
            expected_layers);
  EXPECT_EQ(expected_layers.size(), 3u); // WALL, SLOT and the drill's tool layer

  // Two contours: each gets a start arrow; only the open one has its free ends marked.
  ASSERT_EQ(d.contours.size(), 2u);
  EXPECT_EQ(count_of(svg, "class=\"arrow\""), 2u);
  // The two ends are (20, 0) and (30, 4) on SLOT; the square on WALL ends where it starts.
  EXPECT_EQ(count_of(svg, "class=\"free-end\""), 2u);
  EXPECT_EQ(count_of(svg, "hole drilled"), 1u);
  // These texts are the contour numbers, counted from 1 in record order: the WALL square is 1 and
  // the SLOT lines are 2.
  EXPECT_EQ(all_matches(svg, std::regex("<text data-layer=\"[0-9]+\" x=\"[^\"]*\" y=\"[^\"]*\">([0-9]+)</text>")),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_NE(svg.find("<title>part.cam: 7 elements, 2 contours (1 closed, 1 open), 1 holes</title>"), std::string::npos);
}

TEST_F(Picture, HtmlPageParsesAndHoldsTheSameSvgWithNothingToLoad) {
  const std::string page = html_page(d);
  EXPECT_EQ(testing::xml_problem(page), "");
  // The picture made with false has to appear in the page character for character, as one unbroken
  // piece.
  EXPECT_NE(page.find(svg_picture(d, false)), std::string::npos);
  EXPECT_NE(page.find("data-viewer"), std::string::npos);
  // Markup and style sheets name outside resources through these strings, so a page without them
  // stands alone.
  for (const char* loads : {"src=", "href=", "url(", "@import"}) EXPECT_EQ(page.find(loads), std::string::npos) << loads;
}

TEST(PictureGeometry, ArcsTurnTheWayTheyRunWithYUp) {
  // Seen with y up, a counter-clockwise arc is drawn with SVG's sweep flag 0 and a clockwise
  // one with 1; an arc of more than half a turn is a large arc.
  struct Case {
    int16_t direction;
    double end_angle; // degrees, from a start at angle 0
    const char* flags;
  };
  // The clockwise arc to 90 degrees runs the long way round, 270 degrees, so it is large; the one
  // to 270 degrees covers only 90. Exactly 180 degrees is not more than half a turn and keeps the
  // large flag at 0.
  const Case cases[] = {{1, 90, "0 0"}, {1, 270, "1 0"}, {-1, 90, "1 1"}, {-1, 270, "0 1"}, {1, 180, "0 0"}};
  for (const Case& c : cases) {
    Scratch s;
    testing::ShapeBytes f("v4.00", "T.JSF", 50);
    // The first record of a shape file is taken as its settings record, so the arc has to come
    // second.
    f.record(1, 44, 0, 1, 0.0f, 0.0f);
    const size_t r = f.record(3, 102, 0x01, 1, 0.0f, 0.0f);
    const double a = c.end_angle * translator::pi / 180.0;
    // Offset 44 holds the start and 20 the end of the arc; the centre at 68 stays zero.
    f.point(r, 44, 5, 0, 0);
    f.point(r, 20, 5 * std::cos(a), 5 * std::sin(a), 0);
    plat::put_i16le(&f.bytes[r + 92], c.direction);
    plat::put_f64le(&f.bytes[r + 94], 5.0);
    f.end();
    f.save(s.path("arc.sh2"));
    testing::write_text(s.path("t.jsf"), testing::jobplan_text({"A"}));
    ViewDrawing d;
    std::string error;
    ASSERT_EQ(load_file({s.path("arc.sh2"), "", "", false}, d, error), LoadStatus::loaded) << error;
    // Comparing with a one-element list also checks that the picture holds exactly one arc
    // command.
    EXPECT_EQ(all_matches(svg_picture(d, true), std::regex("A[0-9.]+ [0-9.]+ 0 ([01] [01])")),
              std::vector<std::string>{c.flags})
        << "direction " << c.direction << ", end angle " << c.end_angle;
  }
}

TEST(Escaping, TextsFromTheFilesNeverBecomeMarkup) {
  Scratch s;
  testing::ShapeBytes f("3d1.00", "T.JSF", 100);
  size_t r = f.record(1, 44, 0, 1, 0.0f, 0.0f);
  r = f.record(2, 68, 0x01, 1, 0.0f, 0.0f);
  f.point(r, 44, 0, 0, 0);
  f.point(r, 20, 4, 0, 0);
  r = f.record(2, 68, 0x01, 2, 0.0f, 0.0f);
  f.point(r, 44, 0, 3, 0);
  f.point(r, 20, 4, 3, 0);
  r = f.record(8, 105, 0x01, 1, 0.0f, 0.0f); // an instance of pattern 0 at (10, 0, 0)
  f.point(r, 20, 10, 0, 0);
  f.point(r, 44, 1, 1, 1);
  f.bytes.push_back(103); // a plane record whose name is markup
  const size_t plane = f.bytes.size();
  f.bytes.resize(plane + 173, 0);
  // Doubles 0, 4 and 8 become 1, the diagonal of a 3 by 3 matrix, and the rest stay 0.
  for (int axis = 0; axis < 3; ++axis) plat::put_f64le(&f.bytes[plane + static_cast<size_t>(32 * axis)], 1.0);
  const std::string plane_name = "<i>&'";
  std::copy(plane_name.begin(), plane_name.end(), f.bytes.begin() + static_cast<long>(plane + 164));
  f.bytes.push_back(40); // a pattern named <P&"'> of one point
  const std::string pattern_name = "<P&\"'>";
  const size_t entry = f.bytes.size();
  f.bytes.resize(entry + 15, 0);
  std::copy(pattern_name.begin(), pattern_name.end(), f.bytes.begin() + static_cast<long>(entry));
  plat::put_i16le(&f.bytes[entry + 9], 1);
  // This record follows the pattern entry and is its single element, not a further element of the
  // drawing.
  r = f.record(1, 44, 0x01, 1, 0.0f, 0.0f);
  f.point(r, 20, 1, 1, 0);
  f.end();
  f.save(s.path("markup.sh3"));
  testing::write_text(s.path("T.JSF"), testing::jobplan_text({"<script>alert(1)</script>", "A&B\""}));

  ViewDrawing d;
  std::string error;
  ASSERT_EQ(load_file({s.path("markup.sh3"), testing::source_dir() + "/examples/plate2d.csu", "", false}, d, error),
            LoadStatus::loaded)
      << error;
  // Only layer words 1 and 2 occur in the records, so there are two layers, in order of first use.
  ASSERT_EQ(d.layers.size(), 2u);
  // Layer names arrive in upper case, so the searches below look for SCRIPT and not for script.
  EXPECT_EQ(d.layers[0].name, "<SCRIPT>ALERT(1)</SCRIPT>");
  EXPECT_EQ(d.layers[1].name, "A&B\"");
  for (const std::string& text : {svg_picture(d, true), html_page(d)}) {
    EXPECT_EQ(testing::xml_problem(text), "");
    EXPECT_EQ(text.find("<SCRIPT"), std::string::npos);
    EXPECT_EQ(text.find("<P&"), std::string::npos);
    EXPECT_NE(text.find("&lt;SCRIPT&gt;ALERT(1)&lt;/SCRIPT&gt;"), std::string::npos);
    EXPECT_NE(text.find("A&amp;B&quot;"), std::string::npos);
    // The field puts quotes around the name, and these are escaped along with it, hence the &quot;
    // at both ends.
    EXPECT_NE(text.find("&quot;&lt;P&amp;&quot;&#39;&gt;&quot;"), std::string::npos); // in the instance's fields
  }
  EXPECT_NE(listing_text(d).find("\"<i>&'\""), std::string::npos); // the listing shows the plane's name as it is
}

TEST(Escaping, BytesOutsidePrintableAsciiAreShownAsHex) {
  // The backslash is written as hex as well, so a \x in the output cannot be mistaken for text
  // that was in the input.
  EXPECT_EQ(printable("A\x1b[2J\\\xff"), "A\\x1B[2J\\x5C\\xFF");
  EXPECT_EQ(markup_escape("<a href='x'>&</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&lt;/a&gt;");
}

} // namespace
} // namespace viewer
