/*
 * Runs a whole conversion from input file to output file and gathers what the user is to be told.
 * Both directions read the source completely, refuse it with one error line if it cannot be used,
 * and then write through a temporary file, so that a failed write does not leave a half-written
 * output under the requested name. Messages are filled in only after the file is in place; an
 * Outcome with an error therefore carries none.
 */
#include "dxfbridge/conversions.h"

#include "dxfbridge/cam_reader.h"
#include "dxfbridge/dxf_reader.h"
#include "dxfbridge/kaldex_text.h"
#include "dxfbridge/output_file.h"

namespace dxfbridge {
namespace {

std::string count_list(const SkipCounts& counts, int& total) {
  std::string list;
  total = 0;
  for (const auto& [type, n] : counts) {
    if (!list.empty()) list += ", ";
    list += type + " " + std::to_string(n);
    total += n;
  }
  return list;
}

std::string units_message(int insunits) {
  // A negative value stands for a drawing without the header entry; 0 and above are looked up, and
  // a number without a name is still shown, as in "unknown ($INSUNITS 99)".
  if (insunits < 0) return "the drawing does not state its units ($INSUNITS)";
  const std::string name = insunits_name(insunits);
  return "drawing units: " + (name.empty() ? "unknown" : name) + " ($INSUNITS " + std::to_string(insunits) + ")";
}

// Writes the output under a temporary name beside `out` with `write(temp, error)` and puts it in
// place only when that succeeded; false with `error` set otherwise.
template <class Write> bool write_beside(const std::string& out, std::string& error, Write write) {
  std::string temp;
  if (!create_temp_beside(out, temp, error)) return false;
  if (!write(temp, error)) {
    discard_temp(temp);
    return false;
  }
  return commit_temp(temp, out, error);
}

} // namespace

Outcome convert_dxf_to_cam(const std::string& in, const std::string& out, bool strict, double spline_tolerance) {
  Outcome o;
  DxfDrawing drawing;
  std::string error;
  if (!read_dxf_file(in, drawing, error)) {
    o.error = in + ": " + error;
    return o;
  }
  const CamText cam = kaldex_from_dxf(drawing, spline_tolerance);
  int skipped = 0;
  const std::string skipped_list = count_list(cam.not_carried, skipped);
  // Tested with or without strict, and ahead of the record count, so that runaway inserts are
  // reported by their number of copies.
  if (cam.too_many_copies) {
    o.error = in + ": the inserts make " + std::to_string(cam.copies) + " copies, more than the " +
              std::to_string(kaldex_element_capacity) + " elements a KALDEX reader keeps; nothing written";
    return o;
  }
  if (strict && cam.records > kaldex_element_capacity) {
    o.error = in + ": " + std::to_string(cam.records) + " elements, more than the " +
              std::to_string(kaldex_element_capacity) + " a KALDEX reader keeps; nothing written (--strict)";
    return o;
  }
  if (strict && skipped > 0) {
    o.error = in + ": KALDEX cannot carry " + std::to_string(skipped) + " entities (" + skipped_list +
              "); nothing written (--strict)";
    return o;
  }
  // Even without strict, a drawing that yields no element is an error and not an empty file.
  if (cam.records == 0) {
    o.error = in + ": no entity that KALDEX can carry; nothing written";
    return o;
  }
  if (!write_beside(out, error, [&](const std::string& temp, std::string& e) { return write_temp(temp, cam.text, e); })) {
    o.error = error;
    return o;
  }
  o.ok = true;
  o.messages.push_back(units_message(drawing.insunits));
  o.messages.insert(o.messages.end(), cam.notes.begin(), cam.notes.end());
  for (const auto& [type, n] : cam.not_carried) o.messages.push_back("not carried: " + type + " " + std::to_string(n));
  return o;
}

Outcome convert_cam_to_dxf(const std::string& in, const std::string& out, DxfVersion version,
                           const ContourJoin& contours) {
  Outcome o;
  CamReadResult cam = read_cam_file(in);
  if (!cam.error.empty()) {
    o.error = in + ": " + cam.error;
    return o;
  }
  if (contours.join) {
    // A chain of k elements leaves one polyline, so the number joined is the loss plus the
    // polylines made: 10 elements shrinking to 7 with 1 polyline made means 4 were joined.
    const size_t before = cam.drawing.entities.size();
    const int made = join_contours(cam.drawing.entities, contours.tolerance);
    if (made > 0)
      cam.notes.push_back(std::to_string(before - cam.drawing.entities.size() + static_cast<size_t>(made)) +
                          " elements joined into " + std::to_string(made) + " polylines");
  }
  std::string error;
  // The reader is not told the DXF version, so replacements that depend on it are counted during
  // the write. That is why cam.substituted is handed over here and turned into messages only after
  // the write has succeeded.
  const auto write = [&](const std::string& temp, std::string& e) {
    return write_dxf_file(cam.drawing, version, temp, cam.substituted, e);
  };
  if (!write_beside(out, error, write)) {
    o.error = error;
    return o;
  }
  o.ok = true;
  o.messages = cam.notes;
  for (const auto& [type, n] : cam.not_written)
    o.messages.push_back("not written: " + type + " " + std::to_string(n));
  for (const auto& [type, n] : cam.substituted)
    o.messages.push_back(std::to_string(n) + " " + type + " written as 3-D POLYLINE (" +
                         (type == "HELIX" ? std::string("DXF has no helix of this kind")
                                          : "DXF " + std::string(version == DxfVersion::r12 ? "R12" : "2000") + " has no " + type) +
                         ")");
  return o;
}

} // namespace dxfbridge
