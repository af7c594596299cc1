/*
 * Prints the lines of the CAD text file with a chosen number of decimals and gathers them in
 * memory before they reach the file. cad_output_init has to run before cad_print, since it fills
 * the formats that cad_print looks up. Printed text goes through cad_put into `pending`, and
 * cad_flush writes that out; a last flush is needed for what is still below the flush size.
 */
#include "translator/export/kaldex_format.h"

#include <cstdarg>
#include <cstdio>

namespace translator {

namespace {

constexpr int default_decimals = 6;
constexpr size_t flush_size = 64 * 1024;

// Indexed by CadLine.
constexpr std::array<const char*, static_cast<size_t>(CadLine::count)> templates = {
    "VIEW  %8s  %lf, %lf, %lf,\n",
    "                %lf, %lf, %lf,\n",
    "                %lf, %lf, %lf",
    "                %lf, %lf, %lf\n",
    "ZTOP %lf\n",
    "ZDEPTH %lf\n",
    "POINT  %lf, %lf, %lf\n",
    "POINT  %lf, %lf\n",
    "LINE  %lf, %lf, %lf, %lf, %lf, %lf\n",
    "LINE  %lf, %lf, %lf, %lf\n",
    "ARC  %lf, %lf, %lf, %lf, %lf, %lf\n",
    "ARC  %lf, %lf, %lf, %lf, %lf\n",
    "ELLIPSE  %lf, %lf, %lf, %lf, %lf,\n          %lf, %lf, %lf\n",
    "ELLIPSE  %lf, %lf, %lf, %lf,\n         %lf, %lf, %lf\n",
    "HELIX  %lf, %lf, %lf, %lf,\n       %lf, %lf, %lf, %lf\n",
    "HELIX  %lf, %lf, %lf,\n       %lf, %lf, %lf, %lf\n",
    "LINE  %lf, %lf, %lf,\n",
    "      %lf, %lf, %lf",
    ", %lf, %lf, %lf",
    ", %lf, %lf",
    ",\n\t%lf, %lf, %lf",
    ",\n\t%lf, %lf",
    "PATTERN %s, %lf, %lf, %lf,\n",
    "        %lf, %lf, %lf, %lf\n",
};

} // namespace

std::string expand_precision(std::string_view format_template, int decimals) {
  if (decimals < 0) decimals = default_decimals;
  // At most two digits are kept, so 123 becomes 12.
  const std::string digits = std::to_string(decimals).substr(0, 2);
  std::string out;
  out.reserve(format_template.size() + 16);
  for (size_t i = 0; i < format_template.size(); ++i) {
    if (format_template.substr(i, 3) == "%lf") {
      out += "%.";
      out += digits;
      out += "lf";
      // Together with the loop's own step this passes the three characters of "%lf".
      i += 2;
    } else {
      out += format_template[i];
    }
  }
  return out;
}

void cad_output_init(CadOutput& out, int decimals) {
  for (size_t i = 0; i < templates.size(); ++i) out.formats[i] = expand_precision(templates[i], decimals);
}

void cad_put(CadOutput& out, std::string_view text) {
  out.pending += text;
  // While no file is open the text just stays in `pending`.
  if (out.pending.size() >= flush_size && out.file.handle >= 0) cad_flush(out);
}

void cad_print(CadOutput& out, CadLine line, ...) {
  const char* format = out.formats[static_cast<size_t>(line)].c_str();
  char buffer[512];
  va_list args;
  va_start(args, line);
  va_list again;
  // The first vsnprintf uses up `args`; printing a long line a second time needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(length) < sizeof buffer) {
    va_end(again);
    cad_put(out, std::string_view(buffer, static_cast<size_t>(length)));
    return;
  }
  // Huge numbers print long in fixed-point notation.
  std::string long_line(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(long_line.data(), long_line.size(), format, again);
  va_end(again);
  // Drops the extra character that held the terminating NUL.
  long_line.resize(static_cast<size_t>(length));
  cad_put(out, long_line);
}

bool cad_flush(CadOutput& out) {
  if (!out.pending.empty()) {
    // The failure sticks: later flushes return false too, even if their own write succeeds. The
    // text is dropped either way.
    if (!plat::text_write(out.file, out.pending)) out.write_failed = true;
    out.pending.clear();
  }
  return !out.write_failed;
}

} // namespace translator
