// One record of a drawing as text: its kind's points and fields, and the name of its layer.
// The same words serve the listing's lines and the picture's pointer hints.
#pragma once

#include <string>

#include "viewer/view_model.h"

namespace viewer {

/// The kind's points and fields: "start (x, y, z) end (x, y, z)", "at (x, y, z) drilled hole,
/// tool 8.5", ... (file texts made printable, not escaped).
std::string record_fields(const ViewRecord& r, const ViewDrawing& d);
/// "1 PROFILE", "tool 2 DRILL", "3" (no name): the layer as the legend and summary name it.
std::string layer_label(const ViewLayer& layer);
/// The kind name shown for a record: "settings" for a shape file's settings record.
std::string record_kind_label(const ViewRecord& r);

} // namespace viewer
