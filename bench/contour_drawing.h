// Benchmark support: KALDEX drawings made of closed contours, the way a part drawing reaches
// the translator after editing: records in no particular order, many contours drawn clockwise.
#pragma once

#include <string>

namespace bench {

/// A 2-D drawing of about `elements` elements on layer PROFILE: rounded rectangles (four lines,
/// four arcs) and squares (four lines) in a grid, half of them drawn backwards (clockwise for the
/// squares, every line reversed for the rounded ones); one element in twenty a loose line that
/// meets nothing, one in twenty a point on layer DRILL; all records shuffled (fixed seed).
std::string contour_drawing(int elements);

} // namespace bench
