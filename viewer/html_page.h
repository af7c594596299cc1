// The picture as one self-contained HTML page: the SVG of svg_picture inline, with a small
// script (no network, no other files; a content security policy forbids loading anything)
// that switches layers on and off from the legend, shows the contour numbers on demand and
// shows a record's fields while the pointer rests on its element. Once the script has set
// everything up it marks the page's body with data-viewer="ready".
//
// The page is also well-formed XML, so the same tools can check it as the SVG.
#pragma once

#include <string>

#include "viewer/view_model.h"

namespace viewer {

/// The whole page.
std::string html_page(const ViewDrawing& d);

} // namespace viewer
