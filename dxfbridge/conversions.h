// The two conversions of the bridge from file to file, as the programs run them: the messages
// they give (one line each, for standard error) and, on failure, the one error line.
#pragma once

#include <string>
#include <vector>

#include "dxfbridge/dxf_writer.h"

namespace dxfbridge {

struct Outcome {
  bool ok = false;
  std::string error;                 // why nothing was written
  std::vector<std::string> messages; // notes of a conversion that succeeded
};

/// DXF file -> KALDEX file. With `strict`, an entity KALDEX cannot carry fails the conversion.
Outcome convert_dxf_to_cam(const std::string& in, const std::string& out, bool strict);
/// KALDEX file -> DXF file of the given version.
Outcome convert_cam_to_dxf(const std::string& in, const std::string& out, DxfVersion version);

} // namespace dxfbridge
