// Reading a KALDEX drawing through the translator's own neutral-format reader, and the
// elements it makes as a DxfDrawing: every element in world coordinates, arcs, circles,
// ellipses, 2-D polylines and pattern instances in the object coordinate system of their
// plane's normal.
#pragma once

#include <string>
#include <vector>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

struct CamReadResult {
  DxfDrawing drawing;
  std::vector<std::string> notes; // name mappings and warnings, one line each
  SkipCounts substituted;         // element type -> elements written as 3-D polylines
  SkipCounts not_written;         // element type and why -> elements DXF cannot hold (degenerate)
  std::string error;              // one line when the drawing could not be read
};

/// Reads the KALDEX file at a host path. A message of the translator's reader (the element
/// store full, memory exhausted) ends the read and becomes the error.
CamReadResult read_cam_file(const std::string& path);

} // namespace dxfbridge
