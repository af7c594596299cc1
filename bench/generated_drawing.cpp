/*
 * Writes a KALDEX text as a header, then as many whole cells of ten elements as fit, then single
 * points for the remainder. Each cell sets its own layers and groups, so cells do not depend on
 * each other's state records. The points get a LAY DRILL of their own.
 */
#include "bench/generated_drawing.h"

#include <cstdio>

namespace bench {
namespace {

// Must equal what cell() writes: three lines, arc, circle, two points, line, ellipse and spline.
constexpr int elements_per_cell = 10;
constexpr int cells_per_row = 40;
constexpr double cell_size = 50.0;

// Formats with fewer than eight conversions ignore the surplus zeros.
void line(std::string& out, const char* format, double a, double b, double c = 0, double d = 0, double e = 0,
          double f = 0, double g = 0, double h = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, format, a, b, c, d, e, f, g, h);
  out += buf;
  out += '\n';
}

void cell(std::string& out, int index) {
  const double x = (index % cells_per_row) * cell_size;
  const double y = (index / cells_per_row) * cell_size;
  out += "LAY PROFILE\nGRP OUTLINE\n";
  line(out, "LINE %.6f,%.6f,0.000000  %.6f,%.6f,0.000000", x, y, x + 40, y);
  // Continues the LINE record above with its third and fourth points.
  line(out, "     %.6f,%.6f,0.000000  %.6f,%.6f,0.000000", x + 40, y + 40, x, y + 40);
  line(out, "ARC %.6f,%.6f,0.000000,5.000000,0.000000,90.000000", x + 20, y + 20);
  out += "LAY DRILL\nGRP HOLES\n";
  line(out, "ARC %.6f,%.6f,0.000000,2.500000,0.000000,360.000000", x + 10, y + 10);
  line(out, "POINT %.6f,%.6f,0.000000 %.6f,%.6f,0.000000", x + 30, y + 10, x + 30, y + 30);
  out += "LAY POCKET\nGRP POCKET\n";
  line(out, "LINE %.6f,%.6f,-2.000000 %.6f,%.6f,-2.000000", x + 5, y + 35, x + 15, y + 35);
  line(out, "ELLIPSE %.6f,%.6f,-2.000000,8.000000,4.000000,30.000000,0.000000,180.000000", x + 25, y + 25);
  line(out, "SPLINE NN %.6f,%.6f,-2.000000 %.6f,%.6f,-2.000000", x + 2, y + 2, x + 6, y + 4);
  line(out, "          %.6f,%.6f,-2.000000 %.6f,%.6f,-2.000000", x + 10, y + 3, x + 14, y + 6);
}

} // namespace

std::string generated_kaldex_drawing(int elements) {
  std::string out = "KALDEX neutral file, generated drawing\nSCALE 1.0\nDIM3\nZDEPTH -5.0\nZTOP 0.0\n";
  int made = 0;
  for (int i = 0; made + elements_per_cell <= elements; ++i, made += elements_per_cell) cell(out, i);
  out += "LAY DRILL\n";
  // For 25 elements, two cells leave five points, from x = 10 to 12, below the grid.
  for (; made < elements; ++made) line(out, "POINT %.6f,%.6f,0.000000", made * 0.5, -10.0);
  return out;
}

} // namespace bench
