/*
 * Turns textual name and value pairs into fields of the settings record. One table ties each
 * accepted name to a pointer to the member it sets, with a range for whole numbers, and checking,
 * storing and the help list all work from it, so a new row reaches all three. check_setting is the
 * step that explains a refusal; apply_settings passes over what it cannot parse and does not look
 * at ranges, so the check has to come first.
 */
#include "quillmax/setting_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <variant>

namespace quillmax {
namespace {

namespace tr = translator;

// A flag or whole number field (int16 in the record) with its valid range, or a real field.
struct IntField {
  int16_t tr::ConversionSettings::*member;
  long low, high;
};
struct RealField {
  double tr::ConversionSettings::*member;
};

struct SettingField {
  const char* name;
  // The alternative held picks the parser: IntField goes through parse_whole and a range test,
  // RealField through parse_real without one.
  std::variant<IntField, RealField> field;
};

constexpr long flag_low = 0, flag_high = 1;
constexpr long min_ref_planes = 250, max_ref_planes = 10000;
constexpr long min_decimals = 6, max_decimals = 14;

// The help text lists the names in this order.
const SettingField setting_fields[] = {
    {"use_3d_shape", IntField{&tr::ConversionSettings::use_3d_shape, flag_low, flag_high}},
    {"no_sort", IntField{&tr::ConversionSettings::no_sort, flag_low, flag_high}},
    {"connect_tolerance", RealField{&tr::ConversionSettings::connect_tolerance}},
    {"use_jobplan_layers", IntField{&tr::ConversionSettings::use_jobplan_layers, flag_low, flag_high}},
    {"depth_hole_full", IntField{&tr::ConversionSettings::depth_hole_full, flag_low, flag_high}},
    {"z_clear", RealField{&tr::ConversionSettings::z_clear}},
    {"profile_z_offset", RealField{&tr::ConversionSettings::profile_z_offset}},
    {"prof_top", RealField{&tr::ConversionSettings::prof_top}},
    {"hole_z_offset", RealField{&tr::ConversionSettings::hole_z_offset}},
    {"depth_hole", RealField{&tr::ConversionSettings::depth_hole}},
    {"peck_ratio", RealField{&tr::ConversionSettings::peck_ratio}},
    {"mesh_connect_dist", RealField{&tr::ConversionSettings::mesh_connect_dist}},
    {"max_ref_planes", IntField{&tr::ConversionSettings::max_ref_planes, min_ref_planes, max_ref_planes}},
    {"kaldex_decimals", IntField{&tr::ConversionSettings::kaldex_decimals, min_decimals, max_decimals}},
};

// The pointer leads into the static table, so it stays valid for the whole run. Names match
// exactly, case included.
const SettingField* find_field(const std::string& name) {
  for (const SettingField& f : setting_fields)
    if (name == f.name) return &f;
  return nullptr;
}

bool parse_whole(const std::string& text, long& value) {
  // strtol would leave `end` at the terminator for "" and the text would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol shows overflow through errno but does not clear it on success, so a leftover error
  // would reject a good number.
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up: "12x" stops at the x and "1.5" at the point, so both fail.
  return errno == 0 && *end == '\0';
}

bool parse_real(const std::string& text, double& value) {
  if (text == "?") {
    value = tr::not_applicable;
    return true;
  }
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan" and gives infinity for 1e999; isfinite turns all three away.
  return *end == '\0' && std::isfinite(value);
}

} // namespace

bool check_setting(const std::string& field, const std::string& value, std::string& error) {
  const SettingField* f = find_field(field);
  if (f == nullptr) {
    error = "--set: no setting '" + field + "' (see quillmax convert --help)";
    return false;
  }
  if (const IntField* i = std::get_if<IntField>(&f->field)) {
    long v = 0;
    // Both bounds are allowed: for kaldex_decimals 14 passes and 15 fails.
    if (!parse_whole(value, v) || v < i->low || v > i->high) {
      error = "--set " + field + ": takes a whole number from " + std::to_string(i->low) + " to " +
              std::to_string(i->high) + ", not '" + value + "'";
      return false;
    }
    return true;
  }
  double v = 0.0;
  if (!parse_real(value, v)) {
    error = "--set " + field + ": takes a number or ?, not '" + value + "'";
    return false;
  }
  return true;
}

void apply_settings(const std::vector<std::pair<std::string, std::string>>& sets,
                    tr::ConversionSettings& settings) {
  for (const auto& [name, text] : sets) {
    const SettingField* f = find_field(name);
    if (f == nullptr) continue;
    if (const IntField* i = std::get_if<IntField>(&f->field)) {
      long v = 0;
      // The cast keeps the value of a checked setting, as the largest bound in the table, 10000,
      // fits int16. When a name is given twice, the later pair wins.
      if (parse_whole(text, v)) settings.*(i->member) = static_cast<int16_t>(v);
    } else {
      double v = 0.0;
      if (parse_real(text, v)) settings.*(std::get<RealField>(f->field).member) = v;
    }
  }
}

std::string setting_field_list() {
  constexpr size_t line_width = 54;
  constexpr const char* indent = "\n                        ";
  std::string list, line;
  for (const SettingField& f : setting_fields) {
    std::string item = std::string(f.name) + (&f == &setting_fields[std::size(setting_fields) - 1] ? "" : ",");
    // The 1 is the joining space: a line of 40 takes an item of 13 (54 in all), while one of 14
    // starts a new line.
    if (!line.empty() && line.size() + 1 + item.size() > line_width) {
      list += line + indent;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  // The loop moves a line to the list only when the next item does not fit, so the last line is
  // still waiting here.
  return list + line;
}

} // namespace quillmax
