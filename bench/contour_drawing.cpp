/*
 * Collects a KALDEX drawing as a list of text records, shuffles them and joins them into one text
 * behind a fixed header. Contours come first, then the loose lines, and points fill the list up to
 * the requested count. One generator with a fixed seed drives shapes, directions and shuffle, so
 * adding or moving a random draw changes the whole drawing.
 */
#include "bench/contour_drawing.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace bench {
namespace {

constexpr double cell = 50.0;
constexpr int cells_per_row = 50;
constexpr double side = 40.0;
constexpr double corner = 5.0;

// The record keeps its layer because the shuffle separates it from its neighbours; the text has no
// line end yet.
struct Record {
  bool drill = false;
  std::string text;
};

std::string format(const char* fmt, double a, double b, double c, double d, double e = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e);
  return buf;
}

void line(std::vector<Record>& out, double x0, double y0, double x1, double y1, bool backwards) {
  if (backwards) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  out.push_back({false, format("LINE %.6f, %.6f, %.6f, %.6f", x0, y0, x1, y1)});
}

void arc(std::vector<Record>& out, double cx, double cy, double a0, double a1) {
  out.push_back({false, format("ARC %.6f, %.6f, %.6f, %.6f, %.6f", cx, cy, corner, a0, a1)});
}

// Only the lines are reversed; the arcs keep their rising angles. The lower line ends at (x+35,
// y), where the arc about (x+35, y+5) starts at 270 degrees.
void rounded_rectangle(std::vector<Record>& out, double x, double y, bool backwards) {
  const double r = corner;
  line(out, x + r, y, x + side - r, y, backwards);
  arc(out, x + side - r, y + r, 270, 360);
  line(out, x + side, y + r, x + side, y + side - r, backwards);
  arc(out, x + side - r, y + side - r, 0, 90);
  line(out, x + side - r, y + side, x + r, y + side, backwards);
  arc(out, x + r, y + side - r, 90, 180);
  line(out, x, y + side - r, x, y + r, backwards);
  arc(out, x + r, y + r, 180, 270);
}

void square(std::vector<Record>& out, double x, double y, bool clockwise) {
  const double s = side;
  if (clockwise) {
    line(out, x, y, x, y + s, false);
    line(out, x, y + s, x + s, y + s, false);
    line(out, x + s, y + s, x + s, y, false);
    line(out, x + s, y, x, y, false);
  } else {
    line(out, x, y, x + s, y, false);
    line(out, x + s, y, x + s, y + s, false);
    line(out, x + s, y + s, x, y + s, false);
    line(out, x, y + s, x, y, false);
  }
}

} // namespace

std::string contour_drawing(int elements) {
  std::vector<Record> records;
  std::mt19937 random(20250101);
  const int loose = elements / 20;
  const int points = elements / 20;
  int cell_index = 0;
  // All three loops share the index, so no two shapes share a cell; index 51 gives (50, 50).
  const auto next_cell = [&](double& x, double& y) {
    x = (cell_index % cells_per_row) * cell;
    y = (cell_index / cells_per_row) * cell;
    ++cell_index;
  };
  double x = 0;
  double y = 0;
  // A contour adds up to eight records. For 100 elements the limit is 90, so this stops at 84 or
  // 88; five loose lines follow and 11 or 7 points complete the 100.
  while (static_cast<int>(records.size()) + 8 <= elements - loose - points) {
    next_cell(x, y);
    const bool backwards = random() % 2 == 0;
    if (random() % 2 == 0) {
      rounded_rectangle(records, x, y, backwards);
    } else {
      square(records, x, y, backwards);
    }
  }
  for (int i = 0; i < loose; ++i) {
    next_cell(x, y);
    line(records, x + 10, y + 20, x + 30, y + 20, random() % 2 == 0);
  }
  while (static_cast<int>(records.size()) < elements) {
    next_cell(x, y);
    records.push_back({true, format("POINT %.6f, %.6f", x + 20, y + 20, 0, 0)});
  }
  std::shuffle(records.begin(), records.end(), random);
  std::string out = "* generated part drawing\r\nDIM2\r\nSCALE 1.0\r\nZTOP 0.0\r\nZDEPTH -10.0\r\n";
  // -1 matches neither layer, so the first record is preceded by a LAY line.
  int layer = -1;
  for (const Record& r : records) {
    if (static_cast<int>(r.drill) != layer) {
      layer = r.drill ? 1 : 0;
      out += r.drill ? "LAY DRILL\r\n" : "LAY PROFILE\r\n";
    }
    out += r.text + "\r\n";
  }
  return out;
}

} // namespace bench
