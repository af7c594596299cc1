// Writes the benchmarks' generated drawings as files, so whole program runs can be compared on
// them: write_drawings DIR puts grid.cam (10000 elements of every kind) and contours.cam (10000
// elements of shuffled closed contours) into DIR.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/contour_drawing.h"
#include "bench/generated_drawing.h"

namespace {

constexpr int drawing_size = 10000;

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_drawings DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!write_file(dir + "/grid.cam", bench::generated_kaldex_drawing(drawing_size)) ||
      !write_file(dir + "/contours.cam", bench::contour_drawing(drawing_size))) {
    std::fprintf(stderr, "write_drawings: cannot write into %s\n", dir.c_str());
    return 2;
  }
  return 0;
}
