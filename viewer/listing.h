// The listing of a drawing or shape file: what the file is and its header, one line per record,
// the plane, view and pattern records of 3-D files, and a summary of elements per kind and per
// layer, contours (closed, open) and holes per tool.
#pragma once

#include <string>

#include "viewer/view_model.h"

namespace viewer {

/// The whole listing, lines ended by "\n".
std::string listing_text(const ViewDrawing& d);

} // namespace viewer
