/*
 * Copies both Z offset settings, turning a value at or above not_applicable into 0 so that it can
 * be added without a test.
 */
#include "translator/geometry/reader_offsets.h"

#include "translator/core/conversion_settings.h"

namespace translator {

double reader_profile_offset = 0.0;
double reader_hole_offset = 0.0;

void reader_offsets_from_settings() {
  reader_profile_offset = settings.profile_z_offset < not_applicable ? settings.profile_z_offset : 0.0;
  reader_hole_offset = settings.hole_z_offset < not_applicable ? settings.hole_z_offset : 0.0;
}

} // namespace translator
