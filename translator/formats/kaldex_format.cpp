#include "translator/formats/kaldex_format.h"

#include <charconv>

namespace translator {

namespace {

constexpr int default_decimals = 6;
constexpr size_t flush_size = 64 * 1024;
// Room for any double in fixed-point notation with up to 99 decimals (309 digits before the
// point at most).
constexpr size_t number_buffer_size = 1 + 309 + 1 + 99 + 16;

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

// Reads the decimal digits at format[i] (at most two count) and moves i past all of them.
size_t digits_at(const std::string& format, size_t& i) {
  size_t value = 0;
  int count = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    if (count++ < 2) value = value * 10 + static_cast<size_t>(format[i] - '0');
    ++i;
  }
  return value;
}

} // namespace

std::string expand_precision(std::string_view format_template, int decimals) {
  if (decimals < 0) decimals = default_decimals;
  const std::string digits = std::to_string(decimals).substr(0, 2);
  std::string out;
  out.reserve(format_template.size() + 16);
  for (size_t i = 0; i < format_template.size(); ++i) {
    if (format_template.substr(i, 3) == "%lf") {
      out += "%.";
      out += digits;
      out += "lf";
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
  if (out.pending.size() >= flush_size && out.file.handle >= 0) cad_flush(out);
}

void cad_print(CadOutput& out, CadLine line, std::initializer_list<CadValue> values) {
  const std::string& format = out.formats[static_cast<size_t>(line)];
  const CadValue* next = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    const size_t percent = format.find('%', i);
    if (percent == std::string::npos) {
      cad_put(out, std::string_view(format).substr(i));
      return;
    }
    cad_put(out, std::string_view(format).substr(i, percent - i));
    // A directive: '%', an optional width, an optional '.' and precision, then "lf" or "s".
    i = percent + 1;
    const size_t width = digits_at(format, i);
    size_t precision = 6;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = digits_at(format, i);
    }
    const bool number = format.compare(i, 2, "lf") == 0;
    i += number ? 2 : 1;
    if (next == values.end()) continue;
    char digits[number_buffer_size];
    std::string_view field;
    if (number && !next->is_text) {
      const auto result = std::to_chars(digits, digits + sizeof digits, next->number,
                                        std::chars_format::fixed, static_cast<int>(precision));
      field = std::string_view(digits, static_cast<size_t>(result.ptr - digits));
    } else if (!number && next->is_text) {
      field = next->text;
    }
    ++next;
    if (field.size() < width) out.pending.append(width - field.size(), ' ');
    cad_put(out, field);
  }
}

bool cad_flush(CadOutput& out) {
  if (!out.pending.empty()) {
    if (!plat::text_write(out.file, out.pending)) out.write_failed = true;
    out.pending.clear();
  }
  return !out.write_failed;
}

} // namespace translator
