// The listing of a drawing or shape file: what the file is and its header, one line per record,
// the plane, view and pattern records of 3-D files, and a summary of elements per kind and per
// layer, contours (closed, open) and holes per tool.
#pragma once

#include <map>
#include <string>

#include "viewer/view_model.h"

namespace viewer {

// The counts of the listing's summary.
struct PartSummary {
  int elements = 0;                 // records but the settings record
  std::map<int, int> kinds;         // element kind code -> records
  int contours_closed = 0;
  int contours_open = 0;
  int holes = 0;                    // points and circles machined as holes, in patterns too
};

/// What the summary counts.
PartSummary part_summary(const ViewDrawing& d);
/// The whole listing, lines ended by "\n".
std::string listing_text(const ViewDrawing& d);

} // namespace viewer
