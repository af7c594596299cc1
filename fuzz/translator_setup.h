// A fresh start for the fuzz targets of the job plan readers, which run those readers alone:
// empty store and tables, default settings with the given 3-D setting, and one layer entry "*"
// that takes every CAD layer (as an all-layers job plan would). The targets of whole readings
// run conversions instead (translator/convert/conversion.h).
#pragma once

namespace fuzz {

void fresh_conversion(bool use_3d);

} // namespace fuzz
