// Reading a DXF file with dxflib into a DxfDrawing.
#pragma once

#include <string>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

/// Reads a DXF file from a host path, checked first (dxf_check.h); false with `error` set
/// (one line) when it cannot be read or is not a complete ASCII DXF drawing.
bool read_dxf_file(const std::string& path, DxfDrawing& drawing, std::string& error);

} // namespace dxfbridge
