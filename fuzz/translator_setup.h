// A fresh conversion for the translator's fuzz targets: empty store and tables, default
// settings with the given 3-D setting, and one layer entry "*" that takes every CAD layer (as
// an all-layers job plan would).
#pragma once

namespace fuzz {

void fresh_conversion(bool use_3d);

} // namespace fuzz
