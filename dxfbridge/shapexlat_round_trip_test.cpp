// A part of every kind the bridge converts goes DXF -> KALDEX -> shape file -> KALDEX -> DXF,
// through batch runs of shapexlat on a scratch drive, and every entity comes back as cam2dxf
// makes it from the first KALDEX file, within KALDEX's single precision.
#include <numbers>

#include "dxfbridge/bridge_fixture_test.h"

namespace dxfbridge::testing {
namespace {

constexpr int batch_end = 1;

DxfDrawing every_kind() {
  const Vec3 tilted = unit({0, 1, 1});
  DxfDrawing d;
  DxfBlock bolt;
  bolt.name = "BOLT";
  bolt.base = {1, 1, 0};
  bolt.entities = {circle_at({1, 1, 0}, 4.25), line_from({-3, 1, 0}, {5, 1, 0})};
  d.blocks = {bolt};
  DxfEntity bezier;
  bezier.kind = EntityKind::spline;
  bezier.control_points = {{{0, 100, 0}, 1}, {{10, 130, 0}, 1}, {{40, 130, 0}, 1}, {{50, 100, 0}, 1}};
  bezier.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  DxfEntity grid = insert_of("BOLT", {100, 100, 0}, 0, {1, 1, 1});
  grid.columns = 2;
  grid.rows = 2;
  grid.column_spacing = 20;
  grid.row_spacing = 10;
  d.entities = {
      point_at({10, 20, 3}),
      line_from({0, 0, 0}, {120, 0, 0}),
      arc_at({60, 40, 0}, 10, 30, 150),
      arc_at({5, 5, 2}, 3, 0, 90, tilted),
      circle_at({30, 40, 0}, 4.25),
      circle_at({30, 40, 5}, 2, tilted),
      ellipse_at({80, 20, 0}, {0, 6, 0}, 0.5, 0.25, 3.0),
      ellipse_at({90, 60, 0}, {5, 5, 0}, 0.4, 0, 2 * std::numbers::pi),
      ellipse_at({1, 2, 3}, {3, 0, 0}, 0.5, 1, 4, tilted),
      polyline_of({{{0, 80, 0}}, {{20, 80, 0}, 1.0}, {{20, 90, 0}}, {{0, 90, 0}}}, true, false),
      polyline_of({{{0, 0, 1}}, {{10, 0, 1}}, {{10, 5, 1}}}, false, false, tilted),
      polyline_of({{{0, 0, 0}}, {{10, 10, 5}}, {{20, 0, 10}}}, false, true),
      fit_spline({{100, 0, 0}, {105, 5, 0}, {110, 2, 0}, {115, 8, 0}}, unit({1, 1, 0}), unit({1, 0, 0})),
      bezier,
      insert_of("BOLT", {30, 60, 0}, 45, {2, 2, 1}),
      grid,
  };
  for (DxfEntity& e : d.entities) e.layer = "PROFILE";
  d.entities[3].layer = "POCKET";
  return d;
}

class ShapexlatRoundTrip : public BridgeTest {
protected:
  // shapexlat with drive C: on the scratch folder; standard input empty.
  int shapexlat(const std::vector<std::string>& args) {
    std::string command = "cd " + shell_quoted(dir) + " && DOS_DRIVES=" + shell_quoted("C=" + dir) + " " +
                          shell_quoted(bin_dir() + "/shapexlat");
    for (const std::string& a : args) command += " " + shell_quoted(a);
    return run_command(command + " < /dev/null > /dev/null").status;
  }
};

TEST_F(ShapexlatRoundTrip, EveryKindComesBackFromAShapeFile) {
  ASSERT_TRUE(fs::exists(bin_dir() + "/shapexlat"));
  // The 3-D example settings with sorting off, so that the elements keep their order and
  // direction; the example job plan names the layers PROFILE and POCKET.
  std::istringstream settings(read_file(source_dir() + "/examples/plate3d.csu"));
  std::string csu;
  int n = 1;
  for (std::string line; std::getline(settings, line); ++n) csu += (n == 2 ? std::string("1\r") : line) + "\n";
  fs::create_directories(path("DRAW"));
  fs::create_directories(path("SHAPES"));
  write_file(path("dsKALDEX.csu"), csu);
  write_file(path("SHAPES/mill.jsf"), read_file(source_dir() + "/examples/mill.jsf"));
  write_file(path("campath.su"), "C:\\DRAW\\part.cam\r\n");
  write_file(path("defpath.su"), "C:\\SHAPES\\part\r\n");

  write_dxf("part.dxf", every_kind());
  ProgramRun r = run_program("dxf2cam", {path("part.dxf"), path("DRAW/part.cam")});
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(shapexlat({"-A", "-Spart.cam", "-Dpart", "-Jmill"}), batch_end);
  ASSERT_TRUE(fs::exists(path("SHAPES/part.sh3")));
  ASSERT_EQ(shapexlat({"-B", "-Spart", "-Dback.cam"}), batch_end);
  r = run_program("cam2dxf", {path("DRAW/back.cam"), path("back.dxf")});
  ASSERT_EQ(r.status, 0) << r.output;
  r = run_program("cam2dxf", {path("DRAW/part.cam"), path("direct.dxf")});
  ASSERT_EQ(r.status, 0) << r.output;

  const DxfDrawing back = read_dxf("back.dxf");
  const DxfDrawing direct = read_dxf("direct.dxf");
  EXPECT_EQ(direct.entities.size(), 25u)
      << "the closed polyline with its bulge is 3 entities, the grid 4, the traced spline 5 pieces";
  EXPECT_TRUE(same_entities(back.entities, direct.entities))
      << read_file(path("DRAW/part.cam")) << "\n" << read_file(path("DRAW/back.cam"));
  const DxfBlock* block = find_block(back, "BOLT");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(same_entities(block->entities, find_block(direct, "BOLT")->entities));
}

} // namespace
} // namespace dxfbridge::testing
