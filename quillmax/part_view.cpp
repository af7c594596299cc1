/*
 * Loads a part through the viewer and turns the viewer's summary of it into report counts. A DXF
 * drawing first becomes drawing.cam in the scratch folder, and the viewer reads that instead; from
 * there on both routes are the same. Failures end up in the caller's message list under the user's
 * own file name.
 */
#include "quillmax/part_view.h"

#include "quillmax/bridge_steps.h"
#include "quillmax/file_format.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"

namespace quillmax {

bool view_part(const PartSource& source, const std::string& scratch, viewer::ViewDrawing& out,
               std::vector<Message>& messages) {
  viewer::LoadRequest request{source.file, source.settings, source.jobplan, source.raw};
  if (format_of_path(source.file) == FileFormat::dxf) {
    request.file = scratch + "/drawing.cam";
    if (!dxf_to_cam(source.file, request.file, false, messages)) return false;
  }
  std::string error;
  if (viewer::load_file(request, out, error) != viewer::LoadStatus::loaded) {
    // The viewer names the file it read; a DXF drawing's KALDEX form is no file of the user's.
    const size_t at = error.find(request.file);
    // For a file that is not DXF both names are equal and this changes nothing.
    if (at != std::string::npos) error.replace(at, request.file.size(), source.file);
    // A leading "FILE: " is cut off, so the message holds the bare reason.
    if (error.rfind(source.file + ": ", 0) == 0) error.erase(0, source.file.size() + 2);
    messages.push_back({MessageKind::error, error});
    return false;
  }
  out.file_name = source.file;
  return true;
}

PartCounts part_counts(const viewer::ViewDrawing& d) {
  const viewer::PartSummary s = viewer::part_summary(d);
  PartCounts c;
  c.known = true;
  // Added rather than assigned, so kinds that share a name are summed.
  for (const auto& [kind, n] : s.kinds) c.elements[viewer::kind_name(kind)] += n;
  c.contours_closed = s.contours_closed;
  c.contours_open = s.contours_open;
  c.holes = s.holes;
  return c;
}

} // namespace quillmax
