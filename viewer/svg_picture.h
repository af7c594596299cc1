// The picture of a drawing as SVG: every record's geometry in base-plane coordinates, scaled to
// fit, y up; one colour per layer with a legend; each contour's start and direction as a small
// arrow, the free ends of open contours marked; holes as drill symbols of the tool's size,
// spot holes dashed; a title with the file name and the counts. The contour numbers (the
// machining order) are there, hidden, for the page to show.
//
// Each record is one <path class="element"> in table order, with data-index, data-layer and,
// in a contour, data-contour; its <title> holds the record's fields. Legend entries, marks and
// numbers carry the data-layer of their layer.
#pragma once

#include <string>

#include "viewer/view_model.h"

namespace viewer {

/// The whole SVG document (with its XML declaration when `standalone`).
std::string svg_picture(const ViewDrawing& d, bool standalone);

} // namespace viewer
