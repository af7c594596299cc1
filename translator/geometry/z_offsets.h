// End-of-read step 2: the Z offsets of the settings added to every element.
#pragma once

namespace translator {

/// Raises every element of element_table by reader_profile_offset along world z, hole points
/// (marked is_hole here) by reader_hole_offset instead; the offset is expressed in each
/// element's own plane.
void apply_z_offsets();

} // namespace translator
