// shapeview on a 2-D shape file of 10000 elements (closed contours of lines and arcs, and
// drilled hole points): reading it through the shape file reader, the listing, the SVG picture
// and the HTML page (build/bin/shapeview_bench).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/le_bytes.h"
#include "translator/formats/shape_file_header.h"
#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"
#include "viewer/svg_picture.h"

namespace {

using namespace translator;

constexpr int contour_count = 700;  // 700 contours of 4 lines and 4 arcs = 5600 elements
constexpr int hole_count = 4400;    // and 4400 hole points: 10000 elements after the
                                    // settings record
constexpr const char* jobplan =
    "BENCH\n2\n3\n4\n5\n6\n7\n@TOOL DATA\n3\n1\n"
    "2\n2 DRILL 32000 0.0 0.0 6.0 0.0 118.0 0.0 0 0.0 0 1 0\nDRILL 2 900.0 0.12\n0\n"
    "-1\nT2\n@CAD/CAM_LAYERS 0\nCAM CAD\n1~PROFILE\nEND\n";

// Builds a shape file in memory behind a zeroed header. Positions are passed around as offsets,
// not pointers, because the vector may move its storage whenever a record is added.
struct Bytes {
  std::vector<uint8_t> b = std::vector<uint8_t>(shape_header_size, 0);
  // The size leaves out the leading kind byte, so a record of 44 takes 45 bytes. The returned
  // offset is that of the byte after the kind, and all field offsets count from there. Fields that
  // are not set stay zero.
  size_t record(uint8_t kind, int size, uint8_t flags, uint16_t layer) {
    b.push_back(kind);
    const size_t at = b.size();
    b.resize(at + static_cast<size_t>(size), 0);
    b[at] = flags;
    b[at + 1] = kind;
    plat::put_u16le(&b[at + 8], layer);
    return at;
  }
  // Writes two doubles, 16 bytes; the eight bytes behind them stay zero.
  void point(size_t at, int offset, double x, double y) {
    plat::put_f64le(&b[at + static_cast<size_t>(offset)], x);
    plat::put_f64le(&b[at + static_cast<size_t>(offset) + 8], y);
  }
};

// A rounded rectangle of 4 lines and 4 arcs at (x, y).
void rounded_rectangle(Bytes& f, double x, double y) {
  const double w = 8.0, h = 5.0, r = 1.0;
  // These are the arc centres, each inset by r, counterclockwise from the lower right.
  const double corners[4][2] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int k = 0; k < 4; ++k) {
    const double a0 = (k * 90.0 - 90.0) * M_PI / 180.0, a1 = k * 90.0 * M_PI / 180.0;
    const double* c = corners[k];
    const double* n = corners[(k + 1) % 4];
    // Only the contour's first record lacks bit 0x20. With x = y = 0 the first arc runs from (7,
    // 0), stored at 44, to (8, 1), stored at 20, and the line after it from (8, 1) to (8, 4). The
    // fourth line returns to (7, 0), which closes the contour.
    size_t at = f.record(3, 102, k == 0 ? 0x01 : 0x21, 1);
    f.point(at, 44, c[0] + r * std::cos(a0), c[1] + r * std::sin(a0));
    f.point(at, 20, c[0] + r * std::cos(a1), c[1] + r * std::sin(a1));
    f.point(at, 68, c[0], c[1]);
    plat::put_i16le(&f.b[at + 92], 1);
    plat::put_f64le(&f.b[at + 94], r);
    at = f.record(2, 68, 0x21, 1);
    f.point(at, 44, c[0] + r * std::cos(a1), c[1] + r * std::sin(a1));
    f.point(at, 20, n[0] + r * std::cos(a1), n[1] + r * std::sin(a1));
  }
}

struct Files {
  std::string dir;
  std::string shape;
  Files() {
    // mkdtemp writes the final name into this buffer, so it must be a modifiable array and not a
    // literal.
    char pattern[] = "/tmp/shapeview-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    shape = dir + "/bench.sh2";
    Bytes f;
    const std::string version = "v4.00", name = "BENCH.JSF";
    // Both texts are shorter than the space up to the next field, so the zeroed header ends them.
    std::copy(version.begin(), version.end(), f.b.begin() + 128);
    std::copy(name.begin(), name.end(), f.b.begin() + 144);
    // The settings record, which is not among the 10000 elements.
    f.record(1, 44, 0, 1);
    for (int i = 0; i < contour_count; ++i) rounded_rectangle(f, (i % 30) * 10.0, (i / 30) * 7.0);
    for (int i = 0; i < hole_count; ++i) {
      const size_t at = f.record(1, 44, 0x01, 0x8002);
      // The contours fill 24 rows and reach up to y = 166, so holes from y = 200 upwards stay
      // clear of them.
      f.point(at, 20, (i % 80) * 4.0, 200.0 + (i / 80) * 4.0);
    }
    // Stands where the next record's kind would be and ends the list.
    f.b.push_back(255);
    std::ofstream(shape, std::ios::binary).write(reinterpret_cast<const char*>(f.b.data()),
                                                 static_cast<std::streamsize>(f.b.size()));
    std::ofstream(dir + "/bench.jsf") << jobplan;
  }
  ~Files() { std::filesystem::remove_all(dir); }
};

// Built at the first call and shared by all benchmarks; the folder is removed when the static
// object is destroyed at exit.
const Files& files() {
  static const Files f;
  return f;
}

// Loaded once and shared, so the listing, SVG and HTML benchmarks do not time the reading. The
// initialiser calls files() first, so the folder is complete by then, and std::exit on a failed
// load still removes it.
const viewer::ViewDrawing& drawing() {
  static const viewer::ViewDrawing d = [] {
    viewer::ViewDrawing out;
    std::string error;
    if (viewer::load_file({files().shape, "", "", false}, out, error) != viewer::LoadStatus::loaded) {
      std::fprintf(stderr, "shapeview_bench: %s\n", error.c_str());
      std::exit(1);
    }
    return out;
  }();
  return d;
}

void BM_ReadShapeFile(benchmark::State& state) {
  for (auto _ : state) {
    // A new drawing for each pass, so no records carry over from the one before.
    viewer::ViewDrawing d;
    std::string error;
    benchmark::DoNotOptimize(viewer::load_file({files().shape, "", "", false}, d, error));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_Listing(benchmark::State& state) {
  // Fetched ahead of the loop, which keeps a first load out of the timing.
  const viewer::ViewDrawing& d = drawing();
  for (auto _ : state) benchmark::DoNotOptimize(viewer::listing_text(d));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.records.size()));
}

void BM_Svg(benchmark::State& state) {
  const viewer::ViewDrawing& d = drawing();
  for (auto _ : state) benchmark::DoNotOptimize(viewer::svg_picture(d, true));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.records.size()));
}

void BM_Html(benchmark::State& state) {
  const viewer::ViewDrawing& d = drawing();
  for (auto _ : state) benchmark::DoNotOptimize(viewer::html_page(d));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.records.size()));
}

BENCHMARK(BM_ReadShapeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
