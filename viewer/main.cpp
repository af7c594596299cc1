// shapeview: the listing and the picture of a shape file or a KALDEX drawing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "translator/core/printable_text.h"
#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"
#include "viewer/options.h"
#include "viewer/output_file.h"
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

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

// An output never takes the place of a file the run reads, nor of the other output.
bool outputs_clash(const viewer::Options& o, std::string& error) {
  for (const std::string* out : {&o.svg_path, &o.html_path}) {
    for (const std::string* in : {&o.file, &o.settings, &o.jobplan}) {
      if (same_file(*out, *in)) {
        error = *out + ": is a file this run reads, not replaced by a picture";
        return true;
      }
    }
  }
  if (!o.svg_path.empty() && (o.svg_path == o.html_path || same_file(o.svg_path, o.html_path))) {
    error = o.svg_path + ": named for both the SVG and the HTML page";
    return true;
  }
  return false;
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
  if (outputs_clash(options, error)) return fail(error);

  ViewDrawing drawing;
  LoadRequest request{options.file, options.settings, options.jobplan, options.raw};
  if (load_file(request, drawing, error) != LoadStatus::loaded) return fail(error);
  for (const std::string& message : drawing.reader_messages)
    error_line(options.file + ": " + message);

  if (!options.svg_path.empty() && !write_output_file(options.svg_path, svg_picture(drawing, true), error))
    return fail(error);
  if (!options.html_path.empty() && !write_output_file(options.html_path, html_page(drawing), error))
    return fail(error);
  if (options.list || (options.svg_path.empty() && options.html_path.empty())) {
    const std::string text = listing_text(drawing);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      return fail("standard output: write failed");
  }
  return exit_ok;
}
