// The DXF bridge's two conversions as steps of a quillmax conversion: their notes become the
// conversion's messages (what KALDEX cannot carry and the names changed are warnings, the
// drawing's units a note), their failure its error.
#pragma once

#include <string>
#include <vector>

#include "quillmax/file_result.h"

namespace quillmax {

/// DXF -> KALDEX; with `strict`, an entity KALDEX cannot carry fails it.
bool dxf_to_cam(const std::string& in, const std::string& out, bool strict, std::vector<Message>& messages);
/// KALDEX -> DXF 2000 (R12 with `r12`); with `join`, elements that chain end to start are
/// written as one polyline each.
bool cam_to_dxf(const std::string& in, const std::string& out, bool r12, bool join, std::vector<Message>& messages);

} // namespace quillmax
