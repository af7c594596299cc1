// The From CAD job plan reader and the layer entries made from the layer settings.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dos_file.h"
#include "translator/core/field_scan.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/jobplan_text.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr double degrees_to_radians = 0.017453292519943295;
// Diameters, tip angles and peck ratios below this count as not given.
constexpr double tiny = 5e-05;

// Limits the value instead of letting it wrap: 32768 becomes 32767, not -32768.
int16_t to_int16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

// Tool slots of the table: tool entries are collected from index `slots` on.
int slot_count() { return std::clamp<int>(settings.tool_slot_count, 1, tool_layer_capacity - 1); }

ToolLayerEntry make_tool_entry(int16_t cam_layer, const ToolLine& tool) {
  ToolLayerEntry entry;
  // Without an outline flag of 1 the diameter is replaced by -1, which gives a radius of -0.5 and
  // fails the diameter test below.
  double diameter = tool.outline_flag == 1 ? tool.diameter : -1.0;
  entry.cam_layer = cam_layer;
  entry.operation = tool.operation;
  entry.tool_radius = diameter / 2;
  // A layer number below 32000 names the layer itself. From 32000 on the word is used, unless it
  // starts with '#' and would be empty after the cut: "ABC" with 7 gives "7", "#ABC" with 32000
  // gives "32000".
  if (tool.layer_number < 32000 || tool.layer_word.starts_with('#'))
    entry.cad_layer_name = std::to_string(tool.layer_number);
  else
    entry.cad_layer_name = normalise_layer_name(cut_at_hash(tool.layer_word));
  entry.peck_depth = not_applicable;
  entry.tip_length = 0.0;
  entry.tip_factor = 0.0;
  int hole_class = op_hole_class(tool.operation);
  if (hole_class != 0) {
    bool diameter_given = diameter >= tiny && diameter < not_applicable;
    // Class 1 gets a tip in every case, class 2 only with the full depth setting. Other hole
    // classes can still get a peck depth.
    if (hole_class == 1 || (hole_class == 2 && settings.depth_hole_full != 0)) {
      double angle = tool.tip_angle;
      // An angle out of range counts as a flat tip: 180 makes the factor tan(0), so the tip length
      // is 0 as well.
      if (angle < tiny || angle > 180.0) angle = 180.0;
      // For 118 degrees this is tan(31), about 0.601; a diameter of 10 then gives a tip length of
      // 5 * 0.601, about 3.004. The factor is kept even when no diameter is given.
      entry.tip_factor = std::tan((90.0 - angle / 2) * degrees_to_radians);
      if (diameter_given) entry.tip_length = diameter * entry.tip_factor / 2;
    }
    if (diameter_given && settings.peck_ratio >= tiny && settings.peck_ratio < not_applicable)
      entry.peck_depth = settings.peck_ratio * diameter;
  }
  return entry;
}

// A layer entry shares the table with the tools. Its operation of -1 tells it apart, and its
// radius field carries the in-use or free marker instead of a size.
ToolLayerEntry make_layer_entry(int layer, const std::string& name, double marker) {
  ToolLayerEntry entry;
  entry.operation = -1;
  entry.cam_layer = to_int16(cam_layer_base + layer);
  entry.cad_layer_name = name;
  entry.tool_radius = marker;
  entry.tip_length = 0.0;
  entry.peck_depth = not_applicable;
  return entry;
}

// Moves the tool entries collected at index `slots` down behind the layer entries.
void close_up_tool_entries(int slots) {
  // The layer count never exceeds `slots`, so entries move towards the front and a forward move is
  // right even when the areas overlap. With 50 slots and 2 layers, the first tool goes from index
  // 50 to 2.
  if (layer_entry_count == slots) return;
  std::move(tool_layer_table.begin() + slots, tool_layer_table.begin() + slots + tool_entry_count,
            tool_layer_table.begin() + layer_entry_count);
}

// Reads the tool data and the layer lines; false on a structural error.
bool read_import_sections(plat::TextFile& file, int slots) {
  std::string line;
  if (!jobplan_find_tool_data(file)) return false;
  if (!jobplan_read(file, line, jobplan_long_piece)) return false; // number line, not used
  if (!jobplan_read(file, line, jobplan_long_piece)) return false;
  jobplan_hole_mode = leading_int(line);

  int blocks = 0;
  for (;;) {
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    int16_t cam_layer = leading_int(line);
    if (cam_layer == -1) break;
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    strip_line_end(line);
    ToolLine tool;
    if (scan_tool_line(line, tool) < tool_line_fields) return false;
    if (!jobplan_read(file, line, jobplan_long_piece)) return false; // second tool line
    if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    for (int skip = leading_int(line); skip > 0; --skip)
      if (!jobplan_read(file, line, jobplan_long_piece)) return false;
    ++blocks;
    // Tools that do not fit are dropped, but their blocks still count for the summary lines and
    // for the layer base.
    if (slots + tool_entry_count < tool_layer_capacity)
      tool_layer_table[slots + tool_entry_count++] = make_tool_entry(cam_layer, tool);
    // Keeps the base above the CAM layers of the tools: a tool on layer 5 raises it to 6. The tool
    // blocks must therefore be read before layer entries are made from the base.
    if (cam_layer >= cam_layer_base) cam_layer_base = to_int16(cam_layer + 1);
  }

  for (int i = 0; i < blocks; ++i)
    if (!jobplan_read(file, line, jobplan_short_piece)) return false; // tool summary lines
  if (!jobplan_read(file, line, jobplan_long_piece)) return false;
  FieldScan header{line};
  std::string word;
  int16_t last_layer = 0;
  // The header word must be present but is not compared with a name, unlike in the export reader.
  if (!scan_word(header, word) || !scan_int(header, last_layer)) return false;

  for (int i = 0; i <= last_layer; ++i) {
    // Missing layer lines end the loop without an error, and the entries made so far stay.
    if (!jobplan_read(file, line, jobplan_long_piece)) break;
    int16_t number = 0;
    std::string name;
    if (!split_layer_line(line, number, name) || layer_entry_count >= slots) continue;
    tool_layer_table[layer_entry_count++] =
        make_layer_entry(fold_layer_number(number, slots), normalise_layer_name(name), layer_entry_in_use);
  }
  return true;
}

} // namespace

bool read_jobplan_for_import(const std::string& path) {
  // The counts and the base start afresh, so entries of an earlier plan are not counted, even if
  // this read fails.
  cam_layer_base = 1;
  layer_entry_count = 0;
  tool_entry_count = 0;
  int slots = slot_count();
  plat::TextFile file;
  bool opened = plat::text_open_read(path, file) == plat::dos_ok;
  bool read = opened && read_import_sections(file, slots);
  if (opened) plat::text_close(file);
  // Done after a failure too, so that tool entries sit directly behind the layer entries in either
  // case.
  close_up_tool_entries(slots);
  // A well-formed plan without a single entry is reported as an error as well.
  if (read && layer_entry_count + tool_entry_count > 0) return true;
  std::string message = "ERROR: reading JOBPLAN file: " + path;
  report_error(message);
  return false;
}

void build_import_layer_entries() {
  if (settings.use_jobplan_layers != 0) return;
  // The setting must still be what it was at the read: the tool entries were limited then to the
  // room behind index `slots`.
  int slots = slot_count();
  // The tool entries wait at index `slots` while the layer entries are made again.
  if (layer_entry_count != slots)
    std::move_backward(tool_layer_table.begin() + layer_entry_count,
                       tool_layer_table.begin() + layer_entry_count + tool_entry_count,
                       tool_layer_table.begin() + slots + tool_entry_count);
  layer_entry_count = 0;
  // Layer 0 takes the last slot: with 50 slots its CAM layer is the base plus 49, while its name
  // stays "0".
  auto layer_of = [&](int number) { return number == 0 ? slots - 1 : number; };
  if (settings.layer_range_count == -1) {
    // The entries fill the slots completely, and only layer 0 is marked as in use.
    for (int i = 0; i < slots; ++i)
      tool_layer_table[layer_entry_count++] =
          make_layer_entry(layer_of(i), std::to_string(i), i == 0 ? layer_entry_in_use : layer_entry_free);
  } else {
    int ranges = std::min<int>(settings.layer_range_count, max_ranges);
    for (int r = 0; r < ranges; ++r) {
      const LayerRange& range = settings.layer_ranges[r];
      for (int j = range.low; j <= range.high && layer_entry_count < slots; ++j) {
        // The second remainder brings negative numbers into range: with 50 slots, -3 becomes 47
        // and 52 becomes 2.
        int a = ((j % slots) + slots) % slots;
        // Compares the numbers in the names, because the CAM layer already includes the base. Only
        // entries remade in this call are searched.
        bool known = std::any_of(tool_layer_table.begin(), tool_layer_table.begin() + layer_entry_count,
                                 [&](const ToolLayerEntry& e) { return leading_int(e.cad_layer_name) == a; });
        if (!known)
          tool_layer_table[layer_entry_count++] = make_layer_entry(layer_of(a), std::to_string(a), layer_entry_in_use);
      }
    }
  }
  close_up_tool_entries(slots);
}

} // namespace translator
