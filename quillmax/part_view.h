// A part as the viewer reads it, for listings, pictures and the counts of a report: shape files
// and KALDEX drawings through the viewer's own loading, DXF drawings after the bridge has made
// a KALDEX drawing of them in a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "quillmax/file_result.h"
#include "viewer/view_model.h"

namespace quillmax {

struct PartSource {
  std::string file;     // .sh2, .sh3, .cam or .dxf
  std::string settings; // "" for the defaults
  std::string jobplan;  // "" for none (a shape file's own beside it)
  bool raw = false;     // a drawing without the From CAD geometry steps
};

/// Reads the part; `scratch` is a folder of the caller's for the DXF step. False with the
/// reason as the last message of kind error when it cannot be read.
bool view_part(const PartSource& source, const std::string& scratch, viewer::ViewDrawing& out,
               std::vector<Message>& messages);
/// The counts of a report: elements per kind, contours closed and open, holes.
PartCounts part_counts(const viewer::ViewDrawing& d);

} // namespace quillmax
