// Settings files (".csu"): the conversion settings as text, one value per line.
//
// Line order: use_3d_shape, no_sort, connect_tolerance, max_elements, spare_range_count_a,
// layer_range_count, spare_range_count_b, use_jobplan_layers, depth_hole_full, then z_clear,
// profile_z_offset, prof_top, hole_z_offset, depth_hole, peck_ratio, mesh_connect_dist; then
// the ranges (low line, high line) of spare_ranges_a, layer_ranges and spare_ranges_b, as many
// as each count says (none when it is 0 or less); then the 5 spare words, kaldex_extension,
// max_ref_planes, kaldex_chaining, from_chain_name, to_chain_name, kaldex_decimals.
// Integers are written "%d", reals "%g", strings as they are. The default file has 27 lines.
#pragma once

#include <string>

#include "translator/core/conversion_settings.h"

namespace translator {

/// The settings a missing settings file gives a program that has read none before: the
/// record's defaults with the tool slot count of their variant.
ConversionSettings default_settings();
/// Resets the settings, then reads what the file holds; a missing or short file leaves defaults.
void read_settings(const std::string& path);
/// Writes the settings; false after "ERROR saving Settings file!" (a notice, no bell).
bool save_settings(const std::string& path);

} // namespace translator
