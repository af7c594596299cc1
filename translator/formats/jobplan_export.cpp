// The To CAD job plan reader and the export layer records made from the layer settings.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "translator/core/field_scan.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/jobplan_text.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {
namespace {

constexpr double radians_per_degree_divisor = 57.29577951308232;

// The cut at '#' comes before the length limit, so "DR#ILL" gives "DR" and "LONGNAME12" is
// shortened to the limit, "LONGNAME" in the tests.
std::string cut_name(std::string_view word, size_t length) { return std::string(cut_at_hash(word).substr(0, length)); }

// Fills the part of a record that comes from the first tool line. The second tool line and the
// description are added later by read_export_sections, so until then those fields keep their
// defaults.
ExportToolRecord make_tool_record(int16_t cam_layer, const ToolLine& tool) {
  ExportToolRecord record;
  record.cam_layer = cam_layer;
  record.operation = tool.operation;
  record.cad_layer_name = cut_name(tool.layer_word, max_export_tool_name);
  record.cad_layer_number = tool.layer_number;
  record.value4 = tool.value4;
  record.value5 = tool.value5;
  record.tool_diameter = tool.diameter;
  record.value7 = tool.value7;
  // The plan gives the angle in degrees and the record holds radians: 90 / 57.2958 is about
  // 1.5708.
  record.tip_angle = tool.tip_angle / radians_per_degree_divisor;
  record.value9 = tool.value9;
  record.value10 = static_cast<uint8_t>(tool.value10 & 0xFF);
  record.value11 = tool.value11;
  record.value12 = static_cast<uint8_t>(tool.value12 & 0xFF);
  record.tool_outline_flag = tool.outline_flag;
  record.value14 = tool.value14;
  return record;
}

// The second tool line, "%s %d %lf %lf"; the fields that match go to the record.
int scan_second_tool_line(std::string_view line, ExportToolRecord* record) {
  FieldScan scan{line};
  std::string name;
  int16_t number = 0;
  double a = 0.0, b = 0.0;
  int matched = 0;
  // A field is tried only after the one before it matched, so the count also tells which fields
  // are valid: "B 4 1" gives 3, and the last value stays unset.
  if (scan_word(scan, name)) {
    ++matched;
    if (scan_int(scan, number)) {
      ++matched;
      if (scan_real(scan, a)) {
        ++matched;
        if (scan_real(scan, b)) ++matched;
      }
    }
  }
  // The record is null for a tool beyond the table's capacity. The line is still scanned, because
  // the caller judges the file by the count.
  if (record) {
    if (matched >= 1) record->second_name = cut_name(name, max_export_tool_name);
    if (matched >= 2) record->second_number = number;
    if (matched >= 3) record->second_value_a = a;
    if (matched >= 4) record->second_value_b = b;
  }
  return matched;
}

// Reads the tool data, the layer lines and the description lines into the export tables;
// true when everything was there.
bool read_export_sections(plat::TextFile& file) {
  std::string line;
  // Up to six lines are passed over before the search starts, so a "@TOOL DATA" among them is not
  // found. The import reader searches from the first line instead.
  for (int i = 0; i < 6; ++i)
    if (!jobplan_read(file, line, jobplan_short_piece)) break;
  if (!jobplan_find_tool_data(file)) return false;
  if (!jobplan_read(file, line, jobplan_long_piece)) return false; // number line, not used
  if (!jobplan_read(file, line, jobplan_long_piece)) return false;
  jobplan_hole_mode = leading_int(line);

  // New records are appended to whatever the table already holds; the counts and the descriptions
  // below refer to records from this index on.
  size_t first_record = export_tool_table.size();
  int blocks = 0;
  for (;;) {
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    int16_t cam_layer = leading_int(line);
    if (cam_layer == -1) break;
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    strip_line_end(line);
    ToolLine tool;
    int matched = scan_tool_line(line, tool);
    if (matched < tool_line_fields) return false;
    // Blocks are counted even when no record is stored, because the file has one summary line for
    // each block.
    ++blocks;
    // The pointer is used only within this pass, since a later push_back may move the records.
    ExportToolRecord* record = nullptr;
    if (export_tool_table.size() < export_tool_capacity) {
      export_tool_table.push_back(make_tool_record(cam_layer, tool));
      record = &export_tool_table.back();
    }
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    strip_line_end(line);
    // The record is already in the table here, so a short second line ends the read but leaves the
    // record with the fields that matched.
    if (scan_second_tool_line(line, record) < 4) return false;
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    // The line holds the number of lines to pass over; zero or a negative number passes over none.
    for (int skip = leading_int(line); skip > 0; --skip)
      if (!jobplan_read(file, line, jobplan_long_piece)) return false;
  }
  size_t records = export_tool_table.size() - first_record;
  report_trace("tool_cnt = %d", static_cast<int>(records) - 1);

  for (int i = 0; i < blocks; ++i)
    if (!jobplan_read(file, line, jobplan_long_piece)) return false; // tool summary lines
  if (!jobplan_read(file, line, jobplan_long_piece)) return false;
  FieldScan header{line};
  std::string word;
  int16_t last_layer = 0;
  if (!scan_word(header, word) || !scan_int(header, last_layer)) return false;
  // One line follows the layer header in this layout. A failed read is not an error here; the
  // description loop notices a missing line if it needs one.
  jobplan_read(file, line, jobplan_long_piece);

  // The header gives the index of the last layer line, not their number: 1 means two lines, and -1
  // means none.
  if (last_layer >= 0 && word == "@CAD/CAM_LAYERS") {
    for (int i = 0; i <= last_layer; ++i) {
      if (!jobplan_read(file, line, jobplan_long_piece)) continue;
      int16_t number = 0;
      std::string name;
      // The test of the setting comes after the read, so layer lines are consumed even when they
      // are not wanted and the descriptions behind them still line up.
      if (!split_layer_line(line, number, name) || settings.use_jobplan_layers == 0) continue;
      if (export_layer_table.size() < export_layer_capacity)
        export_layer_table.push_back({number, name.substr(0, max_cad_layer_name)});
    }
  }

  // The file has no description for the first tool, so filling starts with the second record of
  // this read.
  for (size_t r = first_record + 1; r < export_tool_table.size(); ++r) {
    if (!jobplan_read(file, line, jobplan_short_piece)) return false;
    strip_line_end(line);
    export_tool_table[r].description = line.substr(0, max_tool_description);
  }
  return true;
}

} // namespace

// `name` is both input and result: it returns with the extension added, or empty when the file
// could not be opened. A cancelled question leaves it as it was.
ExportPlanRead read_jobplan_for_export(bool name_known, std::string& name) {
  if (!name_known && report_ask_file_name(name, "Enter Job Plan file:", ".jsf") == FileNameAnswer::cancelled)
    return ExportPlanRead::left;
  if (name.find('.') == std::string::npos) name += ".jsf";

  plat::TextFile file;
  if (plat::text_open_read(name, file) != plat::dos_ok) {
    std::string message = "Cannot open job plan file " + name;
    report_error(message);
    name.clear();
    return ExportPlanRead::left;
  }
  const bool complete = read_export_sections(file);
  plat::text_close(file);
  if (complete) return ExportPlanRead::read;
  report_error("Bad tool data in Job Plan File");
  // The faulty file may have set another hole mode before the read failed. The records read so far
  // stay in the table.
  jobplan_hole_mode = 1;
  return ExportPlanRead::bad_tool_data;
}

// Appends to the table without clearing it, so records from an earlier call remain and also count
// as known in the duplicate check below.
void build_export_layer_table() {
  if (settings.use_jobplan_layers != 0) return;
  int slots = std::clamp<int>(settings.tool_slot_count, 1, tool_layer_capacity - 1);
  auto add = [](int cam_layer) {
    if (export_layer_table.size() < export_layer_capacity)
      export_layer_table.push_back({static_cast<int16_t>(cam_layer), std::to_string(cam_layer)});
  };
  if (all_layers_chosen(settings)) {
    for (int i = 0; i < slots; ++i) add(i);
    return;
  }
  // A count below 1 gives no records, and ranges past max_ranges are ignored.
  int ranges = std::min<int>(settings.layer_range_count, max_ranges);
  for (int r = 0; r < ranges; ++r) {
    const LayerRange& range = settings.layer_ranges[r];
    for (int j = range.low; j <= range.high; ++j) {
      // Different numbers can fold to the same layer. With 50 slots, 52 and 53 become 2 and 3 and
      // add nothing if 2 and 3 are already listed.
      int a = fold_layer_number(j, slots);
      bool known = std::any_of(export_layer_table.begin(), export_layer_table.end(),
                               [&](const ExportLayerRecord& e) { return e.cam_layer == a; });
      if (!known) add(a);
    }
  }
}

} // namespace translator
