/*
 * Converts settings between their stored form and the text a form shows: field_text turns a
 * setting into text and store_field parses typed text back, both switching on the field's kind.
 * Number, flag and name settings are reached through the pointers in SettingsField, while the
 * layer list is read and written directly in the shared settings object. Unusable input is not
 * reported to the caller; it ends as a default, a limit or a marker value.
 */
#include "translator/shell/settings_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "translator/core/ascii.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/field_scan.h"

namespace translator {
namespace {

constexpr double unknown_real = not_applicable;
constexpr int16_t unknown_int = 32000;
constexpr int16_t default_max_elements = 2000;
constexpr size_t name_capacity = 8;


std::string number_text(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Showing the list can also change it: negative bounds are replaced by their magnitudes in
// settings itself, so {1, -6} reads 1-6 and stays {1, 6}.
std::string layer_list_text() {
  if (settings.layer_range_count <= 0) return "*";
  std::string text;
  const int shown = std::min<int>(settings.layer_range_count, max_ranges);
  for (int i = 0; i < shown; ++i) {
    LayerRange& range = settings.layer_ranges[static_cast<size_t>(i)];
    if (range.low < 0) range.low = static_cast<int16_t>(-range.low);
    if (range.high < 0) range.high = static_cast<int16_t>(-range.high);
    if (i > 0) text += ",";
    text += std::to_string(range.low);
    if (range.low < range.high) text += "-" + std::to_string(range.high);
  }
  return text;
}

// The magnitude of the digits at `pos` (which must be a digit), held at the int16 limit.
int16_t digits_value(std::string_view item, size_t& pos) {
  long value = 0;
  while (pos < item.size() && is_digit(item[pos])) {
    // Limiting at each step prevents overflow, and the scan still consumes the remaining digits so
    // that they aren't taken for a second number.
    value = std::min<long>(value * 10 + (item[pos] - '0'), INT16_MAX);
    ++pos;
  }
  return static_cast<int16_t>(value);
}

size_t skip_non_digits(std::string_view item, size_t pos) {
  while (pos < item.size() && !is_digit(item[pos])) ++pos;
  return pos;
}

// One item of a layer list: the first number is the low end, a further number the high end.
bool read_range(std::string_view item, LayerRange& range) {
  size_t pos = skip_non_digits(item, 0);
  if (pos == item.size()) return false;
  range.low = digits_value(item, pos);
  // Whatever stands between the digits is a separator, minus signs included, so 3--8 gives 3 to 8.
  pos = skip_non_digits(item, pos);
  // A high end below the low one is raised to it: "12 3" becomes 12 to 12.
  range.high = pos < item.size() ? std::max(digits_value(item, pos), range.low) : range.low;
  return true;
}

void store_layer_list(std::string_view typed) {
  // The very first character decides, so even " 2" gives the -1 that is shown as "*".
  if (typed.empty() || !is_digit(typed[0])) {
    settings.layer_range_count = -1;
    return;
  }
  int16_t count = 0;
  size_t start = 0;
  while (count < max_ranges && start <= typed.size()) {
    size_t comma = typed.find(',', start);
    if (comma == std::string_view::npos) comma = typed.size();
    LayerRange range;
    // An item without digits takes no slot: "1,,x,2" stores two ranges.
    if (read_range(typed.substr(start, comma - start), range))
      settings.layer_ranges[static_cast<size_t>(count++)] = range;
    start = comma + 1;
  }
  settings.layer_range_count = count;
}

int16_t plain_int(std::string_view typed) {
  size_t pos = 0;
  while (pos < typed.size() && static_cast<unsigned char>(typed[pos]) <= ' ') ++pos;
  if (pos == typed.size() || !is_digit(typed[pos])) return -1;
  return digits_value(typed, pos);
}

void store_name(const SettingsField& field, std::string_view typed) {
  std::string kept;
  // The cut to eight comes before blanks are dropped, so "a b c d e f" keeps only "abcd".
  for (char c : typed.substr(0, name_capacity))
    if (c != ' ') kept += c;
  if (kept.empty()) kept = field.default_name;
  // Clearing nine bytes and copying at most eight guarantees the terminator.
  std::memset(field.name, 0, name_capacity + 1);
  std::memcpy(field.name, kept.data(), std::min(kept.size(), name_capacity));
}

} // namespace

std::string field_text(const SettingsField& field) {
  switch (field.kind) {
  case FieldKind::yes_no:
    return *field.flag_or_int == 1 ? field.true_word : field.false_word;
  case FieldKind::real:
    // "%g" keeps six significant digits, so storing the shown text again can lose precision:
    // 1.2345675 reads 1.23457.
    return is_given(*field.real) ? number_text("%g", *field.real) : "?";
  case FieldKind::int_or_unknown:
    return std::abs(*field.flag_or_int) >= unknown_int ? "?" : std::to_string(*field.flag_or_int);
  case FieldKind::int_plain:
    return *field.flag_or_int < 0 ? "*" : std::to_string(*field.flag_or_int);
  case FieldKind::layer_list:
    return layer_list_text();
  case FieldKind::name:
    return field.name;
  }
  return "";
}

void store_field(const SettingsField& field, const std::string& typed) {
  switch (field.kind) {
  case FieldKind::yes_no: {
    const int answer = typed.empty() ? 0 : ascii_upper(static_cast<unsigned char>(typed[0]));
    *field.flag_or_int = answer == ascii_upper(static_cast<unsigned char>(field.true_word[0])) ? 1 : 0;
    return;
  }
  case FieldKind::real:
    *field.real = !typed.empty() && typed[0] == '?' ? unknown_real : leading_real(typed);
    return;
  case FieldKind::int_or_unknown: {
    // The mark passes through the clamp too: with a high limit of 10000, "?" stores 10000 and is
    // then shown as that number.
    const int16_t value = !typed.empty() && typed[0] == '?' ? unknown_int : leading_int(typed);
    *field.flag_or_int = std::clamp(value, field.low, field.high);
    return;
  }
  case FieldKind::int_plain: {
    // Both the -1 for text such as "-5" and a typed 0 end as 2000.
    const int16_t value = plain_int(typed);
    *field.flag_or_int = value < 1 ? default_max_elements : value;
    return;
  }
  case FieldKind::layer_list:
    store_layer_list(typed);
    return;
  case FieldKind::name:
    store_name(field, typed);
    return;
  }
}

} // namespace translator
