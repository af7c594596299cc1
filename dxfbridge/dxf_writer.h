// Writing a DxfDrawing as a DXF file with dxflib, in R12 or in the 2000 version.
#pragma once

#include <string>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

enum class DxfVersion { r12, r2000 };

/// Segments of a polyline standing in for an ellipse arc or a spline of a version that has no
/// such entity: as many as keep the chord within this distance of the curve.
constexpr double curve_chord_tolerance = 0.001;

/// Writes the drawing to the host path `path` (created or replaced as it is written; callers
/// pass a temporary name). Entities the version has no type for are written as what it has
/// (a 3-D polyline along the curve) and counted per type in `substituted`. False with `error`
/// set on failure.
bool write_dxf_file(const DxfDrawing& drawing, DxfVersion version, const std::string& path,
                    SkipCounts& substituted, std::string& error);

/// The point of an ellipse entity at a parameter (world coordinates).
Vec3 ellipse_point(const DxfEntity& e, double t);

} // namespace dxfbridge
