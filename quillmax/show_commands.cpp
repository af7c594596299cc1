/*
 * Reads drawings through the viewer and puts them out as text on standard output or as a single
 * HTML or SVG picture. Both commands go through read_part, which gives each read a scratch folder
 * of its own and sends its messages to standard error, apart from the listings. The listing
 * command goes on past a file that cannot be read and keeps the failure for its exit status; the
 * picture command uses the first file alone.
 */
#include "quillmax/show_commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/host_output.h"
#include "quillmax/convert_command.h"
#include "quillmax/error_line.h"
#include "quillmax/part_view.h"
#include "viewer/html_page.h"
#include "viewer/listing.h"
#include "viewer/svg_picture.h"

namespace quillmax {
namespace {

// A private folder for the KALDEX form of a DXF drawing, removed with what it holds.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quillmax-XXXXXX";
    // mkdtemp writes the real name over the X's in place. On failure `path` stays empty, which the
    // destructor and read_part take as "no folder".
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Reads one file through the viewer, its warnings and its failure on standard error.
bool read_part(const Options& o, const std::string& file, viewer::ViewDrawing& d) {
  ScratchFolder scratch;
  std::vector<Message> messages;
  // Without a scratch folder the viewer is not called at all, and `d` stays as the caller passed
  // it.
  const bool ok = !scratch.path.empty() &&
                  view_part({file, o.inputs.settings, o.inputs.jobplan, o.raw}, scratch.path, d, messages);
  for (const Message& m : messages)
    if (m.kind != MessageKind::note) error_line(file + ": " + (m.kind == MessageKind::warning ? "warning: " : "") + m.text);
  for (const std::string& m : d.reader_messages) error_line(file + ": warning: " + m);
  if (scratch.path.empty()) error_line(file + ": no scratch folder for reading it");
  return ok;
}

} // namespace

int run_info_command(const Options& o) {
  int status = exit_ok;
  for (size_t i = 0; i < o.files.size(); ++i) {
    viewer::ViewDrawing d;
    if (!read_part(o, o.files[i], d)) {
      status = exit_failures;
      continue;
    }
    const std::string text = (i > 0 ? "\n" : "") + listing_text(d);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
      std::fprintf(stderr, "quillmax: standard output: write failed\n");
      return exit_failures;
    }
  }
  // fwrite may only have filled the stdio buffer, so a full disk can first show up here.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "quillmax: standard output: write failed\n");
    return exit_failures;
  }
  return status;
}

int run_view_command(const Options& o) {
  viewer::ViewDrawing d;
  if (!read_part(o, o.files[0], d)) return exit_failures;
  // The comparison heeds case: "a.svg" gives an SVG picture, "a.SVG" an HTML page.
  const bool svg = std::filesystem::path(o.page).extension() == ".svg";
  std::string error;
  const std::vector<plat::HostFileId> inputs = plat::host_file_ids({o.files[0], o.inputs.settings, o.inputs.jobplan});
  if (!plat::write_host_output(o.page, svg ? viewer::svg_picture(d, true) : viewer::html_page(d), inputs, error)) {
    error_line(error);
    return exit_failures;
  }
  return exit_ok;
}

} // namespace quillmax
