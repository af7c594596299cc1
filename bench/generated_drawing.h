// Benchmark support: KALDEX drawings of a chosen size, written the way CAD systems write them
// (a title line, state records, records spread over lines, six decimals).
#pragma once

#include <string>

namespace bench {

/// A drawing that makes exactly `elements` elements in a run without 3-D shapes when every layer
/// is translated: lines (one LINE record of four points gives three), arcs, full circles on a
/// drill layer, points, ellipses and splines in a grid of cells, ten elements per cell. With
/// 3-D shapes each cell's LINE of four points is one polyline, so a cell makes eight.
std::string generated_kaldex_drawing(int elements);

} // namespace bench
