// shapeview: the listing and the picture of a shape file or a KALDEX drawing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host_output.h"
#include "translator/core/printable_text.h"
#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"
#include "viewer/options.h"
#include "viewer/svg_picture.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed = 2;

// A line on standard error: names and messages from the files with their control bytes
// escaped.
void error_line(const std::string& text) {
  std::fprintf(stderr, "shapeview: %s\n", translator::escape_unprintable(text).c_str());
}

int fail(const std::string& reason) {
  error_line(reason);
  return exit_failed;
}

// An output that does not exist yet makes equivalent fail; the error_code form then returns false
// instead of throwing.
bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

bool outputs_clash(const viewer::Options& o, std::string& error) {
  if (!o.svg_path.empty() && (o.svg_path == o.html_path || same_file(o.svg_path, o.html_path))) {
    error = o.svg_path + ": named for both the SVG and the HTML page";
    return true;
  }
  return false;
}

// The files the run read: the file shown, its settings and its job plan. No output replaces one.
std::vector<plat::HostFileId> files_read(const viewer::Options& o, const viewer::ViewDrawing& drawing) {
  std::vector<std::string> paths = {o.file, drawing.jobplan_from};
  // The built-in marker is not a path, so it must stay out of the list of files to protect.
  if (drawing.settings_from != viewer::built_in_settings) paths.push_back(drawing.settings_from);
  return plat::host_file_ids(paths);
}

// Writes every output asked for, or none: each is checked and begun before any is written.
bool write_outputs(const viewer::Options& o, const viewer::ViewDrawing& drawing, std::string& error) {
  struct Output {
    // Refers to the path inside the Options, which must outlive the outputs.
    const std::string& path;
    std::string (*text)(const viewer::ViewDrawing&);
    plat::HostOutput file;
  };
  std::vector<Output> outputs;
  if (!o.svg_path.empty()) outputs.push_back({o.svg_path, [](const viewer::ViewDrawing& d) { return viewer::svg_picture(d, true); }, {}});
  if (!o.html_path.empty()) outputs.push_back({o.html_path, viewer::html_page, {}});
  const std::vector<plat::HostFileId> inputs = files_read(o, drawing);
  bool ok = true;
  // Once ok is false the short circuit skips the remaining calls in this loop and the next two.
  // With both outputs asked for, a page that cannot be begun thus leaves the SVG unwritten too.
  for (Output& out : outputs) ok = ok && plat::host_output_begin(out.path, inputs, out.file, error);
  for (Output& out : outputs) ok = ok && plat::host_output_write(out.file, out.text(drawing), error);
  for (Output& out : outputs) ok = ok && plat::host_output_commit(out.file, error);
  // Runs for each output whatever ok says, so discard also gets files that were never begun and
  // files already committed.
  for (Output& out : outputs) plat::host_output_discard(out.file);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  using namespace viewer;
  Options options;
  std::string error;
  const OptionsStatus parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc), options, error);
  if (parsed == OptionsStatus::help) {
    std::fputs(usage_text(), stdout);
    return std::fflush(stdout) == 0 ? exit_ok : exit_failed;
  }
  if (parsed == OptionsStatus::bad) return fail(error + " (see shapeview --help)");
  // Checked before the load, so a clash of names ends the program without a conversion run.
  if (outputs_clash(options, error)) return fail(error);

  ViewDrawing drawing;
  LoadRequest request{options.file, options.settings, options.jobplan, options.raw};
  if (load_file(request, drawing, error) != LoadStatus::loaded) return fail(error);
  // Printed before the outputs are written, so the messages are seen even when writing fails.
  for (const std::string& message : drawing.reader_messages)
    error_line(options.file + ": " + message);

  if (!write_outputs(options, drawing, error)) return fail(error);
  // The listing is the default when no picture is asked for; beside a picture it needs --list. It
  // comes after the commit, so a failure here returns 2 with the pictures already in place.
  if (options.list || (options.svg_path.empty() && options.html_path.empty())) {
    const std::string text = listing_text(drawing);
    // Output is buffered, so a full disk or closed pipe may show only at the flush; both results
    // are needed for a true exit status.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      return fail("standard output: write failed");
  }
  return exit_ok;
}
