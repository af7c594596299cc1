#include "quillmax/bridge_steps.h"

#include "dxfbridge/conversions.h"

namespace quillmax {
namespace {

// The bridge names the input at the start of its error line; quillmax names it itself.
std::string without_file(const std::string& text, const std::string& file) {
  const std::string prefix = file + ": ";
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// What the bridge says of the drawing's units and of contours it joined is information; the
// rest (entities not carried, names changed, entities written in another form) is a warning.
MessageKind kind_of_note(const std::string& note) {
  const bool information = note.rfind("drawing units", 0) == 0 ||
                           note.rfind("the drawing does not state its units", 0) == 0 ||
                           note.find(" joined into ") != std::string::npos;
  return information ? MessageKind::note : MessageKind::warning;
}

bool take(const dxfbridge::Outcome& o, const std::string& in, std::vector<Message>& messages) {
  for (const std::string& note : o.messages) messages.push_back({kind_of_note(note), note});
  if (!o.ok) messages.push_back({MessageKind::error, without_file(o.error, in)});
  return o.ok;
}

} // namespace

bool dxf_to_cam(const std::string& in, const std::string& out, bool strict, std::vector<Message>& messages) {
  return take(dxfbridge::convert_dxf_to_cam(in, out, strict), in, messages);
}

bool cam_to_dxf(const std::string& in, const std::string& out, bool r12, bool join, std::vector<Message>& messages) {
  dxfbridge::ContourJoin contours;
  contours.join = join;
  return take(dxfbridge::convert_cam_to_dxf(in, out, r12 ? dxfbridge::DxfVersion::r12 : dxfbridge::DxfVersion::r2000,
                                            contours),
              in, messages);
}

} // namespace quillmax
