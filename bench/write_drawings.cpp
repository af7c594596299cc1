// Writes the benchmarks' generated drawings as files, so whole program runs can be compared on
// them: write_drawings DIR puts grid.cam (10000 elements of every kind) and contours.cam (10000
// elements of shuffled closed contours) into DIR; write_drawings --archive COUNT ELEMENTS DIR
// writes an archive of COUNT drawings of about ELEMENTS elements each (part00001.cam, ...),
// contour drawings and grids of every kind by turns.
#include <cstdio>
#include <cstdlib>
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

int write_archive(int count, int elements, const std::string& dir) {
  const std::string drawings[2] = {bench::contour_drawing(elements), bench::generated_kaldex_drawing(elements)};
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/part%05d.cam", i + 1);
    if (!write_file(dir + name, drawings[i % 2])) {
      std::fprintf(stderr, "write_drawings: cannot write into %s\n", dir.c_str());
      return 2;
    }
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--archive") {
    const int count = std::atoi(argv[2]), elements = std::atoi(argv[3]);
    if (count > 0 && elements > 0) return write_archive(count, elements, argv[4]);
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_drawings DIR | write_drawings --archive COUNT ELEMENTS DIR\n");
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
