#include "translator/formats/kaldex_format.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

#include "translator/core/not_given.h"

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

// A number token has to leave room on its line for the keyword or indentation before it and the
// comma after it.
constexpr size_t max_number_length = 120;

// What a number is written as: the reader keeps single precision, so a value it cannot hold
// becomes the format's "not given" value; a NaN has no sign worth keeping.
double readable(double v) {
  if (std::isnan(v)) return not_applicable;
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::signbit(v) ? -not_applicable : not_applicable;
  return v;
}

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

std::string cad_name(std::string_view name) {
  std::string token(name.empty() ? std::string_view("_") : name);
  for (char& c : token) {
    if (c == ',' || static_cast<signed char>(c) <= 32) c = '_';
  }
  return token;
}

void cad_output_init(CadOutput& out, int decimals) {
  for (size_t i = 0; i < templates.size(); ++i) out.formats[i] = expand_precision(templates[i], decimals);
}

void cad_put(CadOutput& out, std::string_view text) {
  out.pending += text;
  const size_t line_end = text.rfind('\n');
  out.column = line_end == std::string_view::npos ? out.column + text.size() : text.size() - line_end - 1;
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
      const double v = readable(next->number);
      int places = static_cast<int>(precision);
      auto result = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, places);
      while (static_cast<size_t>(result.ptr - digits) > max_number_length && places > 0) {
        places = std::max(0, places - static_cast<int>(static_cast<size_t>(result.ptr - digits) - max_number_length));
        result = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, places);
      }
      field = std::string_view(digits, static_cast<size_t>(result.ptr - digits));
    } else if (!number && next->is_text) {
      field = next->text;
    }
    ++next;
    const size_t padding = field.size() < width ? width - field.size() : 0;
    // The value and a comma after it must fit on the line; what stands before it on the line
    // ends with a separator, so the record goes on at the start of the next line.
    if (out.column > 0 && out.column + padding + field.size() + 1 > max_cad_line) {
      while (!out.pending.empty() && out.pending.back() == ' ') out.pending.pop_back();
      cad_put(out, "\n");
    }
    if (padding > 0) cad_put(out, std::string(padding, ' '));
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
