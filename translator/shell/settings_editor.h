// The two settings forms of the Conversion menu. Each lists its fields, one prompt per line with
// the current value behind it; Enter and Down go to the next field, Up to the previous one (both
// wrap around), Esc leaves. A value is checked and stored as soon as its line is left.
#pragma once

namespace translator {

/// "Edit Miscellaneous Settings": layers, 3-D files, sorting, tolerances, limits, chaining.
void edit_misc_settings();
/// "Edit Hole Settings": Z values, hole depth and the peck drill ratio.
void edit_hole_settings();

} // namespace translator
