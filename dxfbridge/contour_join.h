// Contours as one polyline each: lines, arcs and open 2-D polylines of the base plane that
// chain end to start within a connection tolerance become one 2-D polyline with bulges, closed
// when the chain closes. Its vertices are shared, so the pieces meet exactly where the source
// (KALDEX keeps single precision, and arc ends follow from centre and angles) has them meet
// only nearly.
#pragma once

#include <vector>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

/// The translator's default connection tolerance, in drawing units.
constexpr double default_join_tolerance = 0.001;

/// Replaces every chain of two or more such entities of one layer and one elevation by one
/// polyline, at the place of its first entity; other entities stay as they are, in order.
/// Returns the number of polylines made.
int join_contours(std::vector<DxfEntity>& entities, double tolerance);

} // namespace dxfbridge
