/*
 * Loads a shape file or a drawing by running the translator's conversion on it and copying the
 * result into a ViewDrawing from the job's inspect callback. load_file chooses the path by
 * extension and shares one job and one result with load_shape or load_drawing. The callback
 * replaces the whole ViewDrawing, so the settings, job plan, file name and messages are filled in
 * only after the conversion. Failures return LoadStatus::failed with a text in `error`.
 */
#include "viewer/load_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "translator/convert/conversion.h"
#include "translator/convert/host_drive.h"
#include "translator/core/ascii.h"
#include "translator/core/collecting_reporter.h"
#include "translator/formats/shape_file_header.h"

namespace viewer {

namespace fs = std::filesystem;
namespace tr = translator;

namespace {

constexpr const char* default_settings_name = "dsKALDEX.csu";

enum class FileKind { shape, drawing, unknown };

// Lower-casing makes ".SH3" and ".sh3" equal. The extension is handed back because the error for
// an unknown kind quotes it.
FileKind kind_of(const std::string& path, std::string& extension) {
  extension = tr::lowercase(fs::path(path).extension().string());
  if (extension == ".sh2" || extension == ".sh3") return FileKind::shape;
  if (extension == ".cam") return FileKind::drawing;
  return FileKind::unknown;
}

// Checks from the general to the particular, so that the message names the actual obstacle. The
// file is opened only as a test and closed again on return.
bool readable_file(const std::string& path, std::string& error) {
  // With an error code the status call reports trouble through `ec` instead of throwing.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    error = path + ": no such file";
    return false;
  }
  if (fs::is_directory(st)) {
    error = path + ": is a directory";
    return false;
  }
  if (!fs::is_regular_file(st)) { // a FIFO would block the open for good
    error = path + ": is not a regular file (a FIFO or a device)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  return true;
}

// The header of a shape file, checked to be one: version text "v..." or "3d..." with a number.
bool read_shape_header(const std::string& path, tr::ShapeHeader& header, bool& three_d, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  // A short read is judged by the number of bytes that arrived, so an empty file fails here too.
  if (static_cast<size_t>(in.gcount()) < header.size()) {
    error = path + ": not a shape file (shorter than a shape file's 1024-byte header)";
    return false;
  }
  // The digit tests go through unsigned char because isdigit is undefined for negative values,
  // which a plain char can hold.
  const auto at = [&](size_t i) { return static_cast<char>(header[tr::shape_version_offset + i]); };
  const bool two_d_text = at(0) == 'v' && std::isdigit(static_cast<unsigned char>(at(1)));
  // Set before the check below, so `three_d` is also written when the header is refused. "v4.00"
  // gives false, and "3d" followed by a digit gives true.
  three_d = at(0) == '3' && at(1) == 'd' && std::isdigit(static_cast<unsigned char>(at(2)));
  if (!two_d_text && !three_d) {
    error = path + ": not a shape file (its header holds no shape file version)";
    return false;
  }
  return true;
}

// The settings: the file given, else "dsKALDEX.csu" of the current folder as shapexlat reads
// it at start-up, else the built-in defaults.
bool choose_settings(const LoadRequest& request, tr::ConversionJob& job, ViewDrawing& out, std::string& error) {
  std::string from = request.settings;
  if (from.empty()) from = tr::host_file_in(".", default_settings_name);
  // Still empty here means that neither the caller nor the current folder supplied a file;
  // job.settings_file is then left as it was.
  if (from.empty()) {
    out.settings_from = built_in_settings;
    return true;
  }
  // A settings file that was named or found but cannot be read is an error; the built-in values do
  // not step in for it.
  if (!readable_file(from, error)) return false;
  job.settings_file = from;
  out.settings_from = from;
  return true;
}

// The messages of a run joined by "; ", "" when there was none.
std::string joined(const tr::ConversionResult& r) {
  std::string out;
  // Two messages "a" and "b" become "a; b", with no separator before the first.
  for (const tr::ConversionMessage& m : r.messages) out += (out.empty() ? "" : "; ") + m.text;
  return out;
}

// Prefers what the run itself reported and falls back on the given text when it reported nothing.
std::string joined_or(const tr::ConversionResult& r, const std::string& otherwise) {
  const std::string said = joined(r);
  return said.empty() ? otherwise : said;
}

// Header, settings and job plan are checked in that order before the conversion starts, so a bad
// input is named without running it.
LoadStatus load_shape(const LoadRequest& request, tr::ConversionJob& job, tr::ConversionResult& result,
                      ViewDrawing& out, std::string& error) {
  tr::ShapeHeader header;
  bool three_d = false;
  if (!read_shape_header(request.file, header, three_d, error)) return LoadStatus::failed;
  // Holds the settings' origin for now: written to `out` at this point, it would be lost when the
  // callback replaces `out`.
  ViewDrawing info;
  if (!choose_settings(request, job, info, error)) return LoadStatus::failed;
  // The file's variant decides, whatever the settings say: a 3-D file is never converted as
  // an old 2-D one.
  job.settings_follow_file = true;

  const std::string jobplan_name = tr::shape_jobplan_name(header);
  std::string jobplan = request.jobplan;
  // A plan given by the caller wins; the name in the header is looked up beside the shape file
  // only without one.
  if (jobplan.empty() && !jobplan_name.empty()) jobplan = tr::host_file_beside(request.file, jobplan_name);
  if (jobplan.empty()) {
    error = request.file + ": the job plan \"" + jobplan_name +
            "\" it names is not beside it (name one with --jobplan)";
    return LoadStatus::failed;
  }
  // Reached only with a plan from the caller: a header that names none is refused even then.
  if (jobplan_name.empty()) {
    error = request.file + ": its header names no job plan, so none can be read for it";
    return LoadStatus::failed;
  }
  if (!readable_file(jobplan, error)) return LoadStatus::failed;
  job.jobplan = jobplan;
  // Refers to local variables of this function, while the job belongs to the caller and lives
  // longer. It must therefore run during the conversion below and not after the return.
  job.inspect = [&] { out = view_from_shape_file(header, three_d); };
  result = tr::convert_to_cad(job);
  if (result.status == tr::ConversionStatus::staging_failed) {
    error = result.reason;
    return LoadStatus::failed;
  }
  if (result.status != tr::ConversionStatus::converted) {
    error = request.file + ": " + joined_or(result, result.reason);
    return LoadStatus::failed;
  }
  out.settings_from = info.settings_from;
  out.jobplan_from = jobplan;
  return LoadStatus::loaded;
}

// Unlike a shape file, a drawing may go without a job plan, so an empty path is accepted and only
// a given one is checked.
LoadStatus load_drawing(const LoadRequest& request, tr::ConversionJob& job, tr::ConversionResult& result,
                        ViewDrawing& out, std::string& error) {
  ViewDrawing info;
  if (!choose_settings(request, job, info, error)) return LoadStatus::failed;
  if (!request.jobplan.empty() && !readable_file(request.jobplan, error)) return LoadStatus::failed;
  job.jobplan = request.jobplan;
  // The raw view shows the drawing as read, which means running the conversion without its
  // geometry steps.
  job.geometry_steps = !request.raw;
  job.inspect = [&] { out = view_from_drawing(); };
  result = tr::convert_from_cad(job);
  using tr::ConversionStatus;
  // Only `converted` goes on past the switch; the other outcomes return with a message suited to
  // them.
  switch (result.status) {
  case ConversionStatus::converted: break;
  case ConversionStatus::staging_failed: error = result.reason; return LoadStatus::failed;
  case ConversionStatus::jobplan_unreadable: error = joined(result); return LoadStatus::failed;
  // Both outcomes are reported as a file that is not a drawing, with the translator's reason in
  // brackets.
  case ConversionStatus::nothing_transferred:
  case ConversionStatus::out_of_memory:
    error = request.file + ": not a drawing (" + result.reason + ")";
    return LoadStatus::failed;
  case ConversionStatus::geometry_failed:
    error = request.file + ": " + joined_or(result, "mesh bridging could not add a line");
    return LoadStatus::failed;
  case ConversionStatus::fatal_error:
    // Without messages of its own, a run that got as far as having counts is put down to mesh
    // bridging, and one without them to a file that cannot be opened.
    error = request.file + ": " + joined_or(result, result.counts ? "mesh bridging could not add a line" : "cannot be opened");
    return LoadStatus::failed;
  default: error = request.file + ": " + joined_or(result, "cannot be opened"); return LoadStatus::failed;
  }
  out.settings_from = info.settings_from;
  out.jobplan_from = request.jobplan;
  out.raw = request.raw;
  return LoadStatus::loaded;
}

} // namespace

// Callers should use `out` only when the status is loaded, since a failed load may leave it
// unchanged or partly filled.
LoadStatus load_file(const LoadRequest& request, ViewDrawing& out, std::string& error) {
  std::string extension;
  const FileKind kind = kind_of(request.file, extension);
  if (kind == FileKind::unknown) {
    error = request.file + ": unknown extension \"" + extension + "\" (a shape file .sh2 or .sh3, or a drawing .cam)";
    return LoadStatus::failed;
  }
  // Checked before the translator starts, so a missing file or a folder gets a plain message of
  // its own.
  if (!readable_file(request.file, error)) return LoadStatus::failed;
  // Nothing is shown and nothing waits while the readers run; their messages come back in the result.
  tr::CollectingReporter quiet;
  tr::ConversionJob job;
  job.paths = tr::JobPaths::host;
  job.source = request.file;
  tr::ConversionResult result;
  const LoadStatus status = kind == FileKind::shape ? load_shape(request, job, result, out, error)
                                                    : load_drawing(request, job, result, out, error);
  // Has to follow the load, because the callback has replaced everything in `out`. Messages of a
  // successful run are kept too, so the viewer can show them beside the picture.
  if (status == LoadStatus::loaded) {
    out.file_name = fs::path(request.file).filename().string();
    out.reader_messages.clear();
    for (const tr::ConversionMessage& m : result.messages) out.reader_messages.push_back(m.text);
  }
  return status;
}

} // namespace viewer
