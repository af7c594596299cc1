// The two conversions of the bridge from file to file, as the programs run them: the messages
// they give (one line each, for standard error) and, on failure, the one error line.
#pragma once

#include <string>
#include <vector>

#include "dxfbridge/contour_join.h"
#include "dxfbridge/dxf_writer.h"
#include "dxfbridge/kaldex_text.h"

namespace dxfbridge {

struct Outcome {
  bool ok = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> messages; // notes of a conversion that succeeded
};

/// DXF file -> KALDEX file. With `strict`, an entity KALDEX cannot carry fails the conversion.
/// Splines given by control points are traced within `spline_tolerance` drawing units.
Outcome convert_dxf_to_cam(const std::string& in, const std::string& out, bool strict,
                           double spline_tolerance = default_spline_tolerance);
/// How the elements of a KALDEX drawing are written: with `join`, those that chain end to
/// start within `tolerance` as one polyline each (contour_join.h).
struct ContourJoin {
  bool join = false;
  double tolerance = default_join_tolerance;
};

/// KALDEX file -> DXF file of the given version.
Outcome convert_cam_to_dxf(const std::string& in, const std::string& out, DxfVersion version,
                           const ContourJoin& contours = {});

} // namespace dxfbridge
