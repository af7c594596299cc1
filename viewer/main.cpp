// shapeview: the listing and the picture of a shape file or a KALDEX drawing.
#include <cstdio>
#include <string>
#include <vector>

#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/load_file.h"
#include "viewer/options.h"
#include "viewer/output_file.h"
#include "viewer/svg_picture.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed = 2;

int fail(const std::string& reason) {
  std::fprintf(stderr, "shapeview: %s\n", reason.c_str());
  return exit_failed;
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

  ViewDrawing drawing;
  LoadRequest request{options.file, options.settings, options.jobplan, options.raw};
  if (load_file(request, drawing, error) != LoadStatus::loaded) return fail(error);
  for (const std::string& message : drawing.reader_messages)
    std::fprintf(stderr, "shapeview: %s: %s\n", options.file.c_str(), message.c_str());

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
