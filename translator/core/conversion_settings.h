// The one record of user-adjustable conversion settings, held globally for the whole run.
// Only the shell (start-up, the Settings menu, the settings editor) and the conversion layer
// (from a job) write it; every subsystem reads it. Doubles whose magnitude is at least 1.0e6
// mean "not applicable" (not_given.h).
#pragma once

#include <array>
#include <cstdint>

#include "translator/core/not_given.h"

namespace translator {

struct LayerRange {
  int16_t low = 0;
  int16_t high = 0;
};

constexpr int max_ranges = 10;

struct ConversionSettings {
  int16_t use_3d_shape = 0;        // 1: 3-D shape files (".sh3"), 0: 2-D (".sh2")
  int16_t no_sort = 0;             // 1: do not sort and chain the input geometry
  double connect_tolerance = 0.001; // end points closer than this are connected
  int16_t max_elements = 2000;     // kept and shown only; never limits a conversion
  int16_t spare_range_count_a = -1;
  int16_t spare_range_count_b = -1;
  int16_t layer_range_count = -1;  // -1 or 0: all layers; 1..10: only `layer_ranges`
  std::array<LayerRange, max_ranges> spare_ranges_a{};
  std::array<LayerRange, max_ranges> spare_ranges_b{};
  std::array<LayerRange, max_ranges> layer_ranges{};
  int16_t use_jobplan_layers = 0;  // the job plan's CAM layer definition decides the layers
  int16_t depth_hole_full = 0;     // Depth_hole option: 1 Full, 0 Tip
  double z_clear = 0.0;
  double profile_z_offset = 0.0;
  double prof_top = 0.0;
  double hole_z_offset = 0.0;
  double depth_hole = 0.0;
  double peck_ratio = 0.0;         // peck depth = peck_ratio x tool diameter
  double mesh_connect_dist = 0.0;  // mesh lines bridged only when above connect_tolerance
  int16_t tool_slot_count = 100;   // derived, never stored: 100 in 3-D runs, 50 in 2-D runs
  int16_t max_ref_planes = 250;    // 250..10000, sizes the plane table at start-up
  char kaldex_extension[4] = "cam";
  int16_t kaldex_chaining = 0;
  char from_chain_name[9] = "frkaldex";
  char to_chain_name[9] = "tokaldex";
  int16_t kaldex_decimals = 6;     // 6..14 decimal places of neutral-format output
  std::array<int16_t, 5> spare_words{3, 1, 2, 3, -1};
};

/// The tool slots of the job plan tool table (`tool_slot_count`) for a `use_3d_shape` value:
/// 100 when it is set (3-D shape files), 50 when it is 0.
constexpr int16_t tool_slot_count_for(int16_t use_3d_shape) { return use_3d_shape != 0 ? 100 : 50; }

/// The conversion settings of the run.
extern ConversionSettings settings;

} // namespace translator
