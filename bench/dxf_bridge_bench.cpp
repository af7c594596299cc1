// The DXF bridge on a generated part of 10000 entities (lines, arcs, circles, points,
// polylines, ellipses, splines and inserts): dxf2cam from a DXF file to a KALDEX file, and
// cam2dxf of that KALDEX file back to DXF, each file to file as the programs run them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "dxfbridge/conversions.h"
#include "dxfbridge/dxf_writer.h"
#include "platform/testing/fake_machine.h"

namespace {

namespace fs = std::filesystem;
using namespace dxfbridge;

constexpr int entity_count = 10000;

// Places entities on a grid of 100 columns, 12 apart in x and 9 in y: entity 250 lies at (600,
// 18). The kind repeats every 8 entities and the layer every 3, so within 24 entities each kind
// appears on both layers. Lines take two of the eight cases, 2500 in all, and the other kinds 1250
// each.
DxfDrawing generated_part() {
  DxfDrawing d;
  DxfBlock bolt;
  bolt.name = "BOLT";
  DxfEntity circle;
  circle.kind = EntityKind::circle;
  circle.radius = 4.25;
  bolt.entities = {circle};
  // The block is copied here, so its circle must already be in it. The inserts below find it by
  // the name BOLT.
  d.blocks = {bolt};
  for (int i = 0; i < entity_count; ++i) {
    const double x = (i % 100) * 12.0;
    const double y = (i / 100) * 9.0;
    DxfEntity e;
    e.layer = i % 3 == 0 ? "PROFILE" : "POCKET";
    e.a = {x, y, 0};
    switch (i % 8) {
    case 0:
    case 1:
      e.kind = EntityKind::line;
      e.b = {x + 10, y + 3, 0};
      break;
    case 2:
      e.kind = EntityKind::arc;
      e.radius = 3;
      e.angle1 = 10;
      e.angle2 = 200;
      break;
    case 3:
      e.kind = EntityKind::circle;
      e.radius = 2;
      break;
    case 4:
      e.kind = EntityKind::polyline;
      e.vertices = {{{x, y, 0}}, {{x + 5, y, 0}}, {{x + 5, y + 5, 0}}, {{x, y + 5, 0}}};
      e.closed = true;
      break;
    case 5:
      e.kind = EntityKind::ellipse;
      // The major axis is a vector from the centre, hence no x and y in it. The ellipse's end
      // angle is in radians, while the arc's angles are in degrees.
      e.b = {4, 1, 0};
      e.ratio = 0.5;
      e.angle2 = 2 * M_PI;
      break;
    case 6:
      e.kind = EntityKind::spline;
      e.fit_points = {{x, y, 0}, {x + 2, y + 3, 0}, {x + 5, y + 1, 0}, {x + 8, y + 4, 0}};
      break;
    case 7:
      e.kind = EntityKind::insert;
      e.block = "BOLT";
      e.rotation = 30;
      break;
    }
    d.entities.push_back(e);
  }
  return d;
}

// The folder must stay the first member: members are initialised in order of declaration, and the
// three paths are built from it.
struct Files {
  std::string dir = plat::testing::make_temp_dir();
  std::string dxf = dir + "/part.dxf";
  std::string cam = dir + "/part.cam";
  std::string back = dir + "/back.dxf";
  Files() {
    SkipCounts substituted;
    std::string error;
    write_dxf_file(generated_part(), DxfVersion::r2000, dxf, substituted, error);
  }
  ~Files() { fs::remove_all(dir); }
};

void BM_Dxf2Cam(benchmark::State& state) {
  Files f;
  for (auto _ : state) {
    const Outcome o = convert_dxf_to_cam(f.dxf, f.cam, false);
    if (!o.ok) {
      state.SkipWithError(o.error.c_str());
      break;
    }
  }
  state.counters["entities"] = entity_count;
  state.SetItemsProcessed(state.iterations() * entity_count);
  // Throughput is counted on the DXF input, not on the KALDEX output.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(f.dxf)));
}

void BM_Cam2Dxf(benchmark::State& state) {
  Files f;
  // One conversion ahead of the timed loop supplies the KALDEX input, so only the way back to DXF
  // is measured.
  if (!convert_dxf_to_cam(f.dxf, f.cam, false).ok) {
    state.SkipWithError("the generated part did not convert");
    return;
  }
  for (auto _ : state) {
    // The benchmark argument chooses the DXF version: 12 gives r12, any other value r2000.
    const Outcome o = convert_cam_to_dxf(f.cam, f.back, state.range(0) == 12 ? DxfVersion::r12 : DxfVersion::r2000);
    if (!o.ok) {
      state.SkipWithError(o.error.c_str());
      break;
    }
  }
  state.counters["entities"] = entity_count;
  state.SetItemsProcessed(state.iterations() * entity_count);
}

BENCHMARK(BM_Dxf2Cam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cam2Dxf)->Arg(2000)->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
