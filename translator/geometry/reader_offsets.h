// The Z offsets of a From CAD read. The neutral-format reader sets them when a read begins,
// from the settings: `profile_z_offset` and `hole_z_offset` when given (below 1.0e6), else 0.
// The end of the read adds them to the elements (apply_z_offsets).
#pragma once

namespace translator {

/// Z offset added to every profile element at the end of a read.
extern double reader_profile_offset;
/// Z offset added to every hole point at the end of a read.
extern double reader_hole_offset;

/// Sets both offsets from the settings (start of a read).
void reader_offsets_from_settings();

} // namespace translator
