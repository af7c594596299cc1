// Job plan tables: what the two job plan readers make of a ".jsf" file.
//
// From CAD runs map every CAD layer through `tool_layer_table`: entries 0 to
// `layer_entry_count` - 1 are layer entries (one per CAD layer the job plan or the layer
// settings name), the `tool_entry_count` entries right after them are tool entries (one per
// tool block). An element's `layer_word` holds the index of its entry.
//
// To CAD runs name the CAD layers from `export_tool_table` (one record per tool block) and
// `export_layer_table` (one record per CAM layer).
//
// None of these records is written to a file; they are plain in-memory records. Every table
// has a fixed capacity and ignores entries past it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "translator/core/not_given.h"

namespace translator {

constexpr int tool_layer_capacity = 251;
constexpr int export_tool_capacity = 150;
constexpr int export_layer_capacity = 100;
constexpr int max_cad_layer_name = 40;   // characters of a tool-layer or export-layer name
constexpr int max_export_tool_name = 8;  // characters of an export tool's layer name
constexpr int max_tool_description = 39; // characters of an export tool's description

// `tool_radius` of a layer entry is its use marker.
constexpr double layer_entry_in_use = -1.0;
constexpr double layer_entry_free = -2.0;

struct ToolLayerEntry {
  int16_t cam_layer = 0;      // layer entry: cam_layer_base + layer number; tool entry: the block's CAM layer
  int16_t operation = -1;     // -1 for layer entries; the operation code for tool entries
  double tool_radius = layer_entry_in_use; // layer entry: use marker; tool entry: diameter / 2 (-0.5: no valid diameter)
  std::string cad_layer_name; // at most 40 characters
  double tip_length = 0.0;    // length of the drill tip for the tool's diameter
  double peck_depth = not_applicable; // none
  double tip_factor = 0.0;    // tip length per unit of radius: tan(90 - tip angle / 2)
};

/// The From CAD tool-layer table: layer entries first, tool entries behind them.
extern std::array<ToolLayerEntry, tool_layer_capacity> tool_layer_table;
extern int16_t layer_entry_count;
extern int16_t tool_entry_count;
/// 1 + the highest CAM layer number of the job plan's tools (at least 1).
extern int16_t cam_layer_base;
/// The job plan's hole mode: 1 enables the hole rules; 2 and 3 are used by the CAD writer.
extern int16_t jobplan_hole_mode;

struct ExportToolRecord {
  int16_t cam_layer = 0;
  int16_t operation = 0;
  std::string cad_layer_name; // at most 8 characters, cut at its first '#'
  int16_t cad_layer_number = 0; // 32000 or more: none
  double value4 = 0.0;
  double value5 = 0.0;
  double tool_diameter = 0.0;
  double value7 = 0.0;
  double tip_angle = 0.0;     // radians
  double value9 = 0.0;
  uint8_t value10 = 0;
  double value11 = 0.0;
  uint8_t value12 = 0;
  int16_t tool_outline_flag = 0;
  int16_t value14 = 0;
  std::array<uint8_t, 2> marker_bytes{0, 1};
  std::string description;    // at most 39 characters
  std::string second_name;    // second tool line: name, at most 8 characters, cut at its first '#'
  int16_t second_number = 0;
  double second_value_a = 0.0;
  double second_value_b = 0.0;
};

struct ExportLayerRecord {
  int16_t cam_layer = 0;
  std::string cad_layer_name; // at most 40 characters
};

/// The To CAD tool records, at most `export_tool_capacity`, in file order.
extern std::vector<ExportToolRecord> export_tool_table;
/// The To CAD layer records, at most `export_layer_capacity`.
extern std::vector<ExportLayerRecord> export_layer_table;

/// Hole class of an operation code: 1 for 1; 2 for 2, 10, 11; 3 for 3, 4, 8, 9; else 0 (always 0 unless `jobplan_hole_mode` is 1).
int op_hole_class(int operation);
/// Empties every job plan table (the element store's reset calls it first).
void jobplan_reset();

} // namespace translator
