/*
 * Turns raw job plan text into typed values. jobplan_read takes lines in bounded pieces, and
 * jobplan_find_tool_data calls it until the file stands just past the tool heading. The other
 * functions keep no state and work only on what they are passed.
 */
#include "translator/formats/jobplan_text.h"

#include "translator/core/ascii.h"
#include "translator/core/field_scan.h"
#include "translator/core/jobplan.h"

namespace translator {

bool jobplan_read(plat::TextFile& file, std::string& line, int limit) {
  return plat::text_gets(file, line, limit + 1);
}

bool jobplan_find_tool_data(plat::TextFile& file) {
  std::string line;
  while (jobplan_read(file, line, jobplan_short_piece))
    if (line.find("@TOOL DATA") != std::string::npos) return true;
  return false;
}

int scan_tool_line(std::string_view line, ToolLine& tool) {
  FieldScan scan{line};
  int matched = 0;
  auto next_int = [&](int16_t& v) { return scan_int(scan, v) && ++matched; };
  auto next_real = [&](double& v) { return scan_real(scan, v) && ++matched; };
  // The && chain stops at the first field that fails, so later members keep their earlier values;
  // a failure at field 3 returns 2.
  next_int(tool.operation) && scan_word(scan, tool.layer_word) && ++matched && next_int(tool.layer_number) &&
      next_real(tool.value4) && next_real(tool.value5) && next_real(tool.diameter) && next_real(tool.value7) &&
      next_real(tool.tip_angle) && next_real(tool.value9) && next_int(tool.value10) && next_real(tool.value11) &&
      next_int(tool.value12) && next_int(tool.outline_flag) && next_int(tool.value14);
  return matched;
}

bool split_layer_line(std::string_view line, int16_t& number, std::string& name) {
  size_t tilde = line.find('~');
  if (tilde == std::string_view::npos) return false;
  std::string_view after = line.substr(tilde + 1);
  while (!after.empty() && (after.back() == '\n' || after.back() == '\r')) after.remove_suffix(1);
  if (after.empty()) return false;
  // Both outputs are written only once the checks have passed: "12~TOP\r\n" gives 12 and "TOP".
  number = leading_int(line);
  name.assign(after);
  return true;
}

std::string normalise_layer_name(std::string_view name) {
  std::string out;
  // The cut comes before the filter, so dropped characters count toward the limit.
  for (char ch : name.substr(0, max_cad_layer_name)) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 32 || c >= 128) continue;
    out += upper(ch);
  }
  return out;
}

std::string_view cut_at_hash(std::string_view word) { return word.substr(0, word.find('#')); }

int fold_layer_number(int number, int slots) {
  // With 10 slots, 13 becomes 3, 10 becomes 0 and then 9, and -4 gives 9.
  if (number > slots - 1) number %= slots;
  return number <= 0 ? slots - 1 : number;
}

} // namespace translator
