// Mapping a CAD layer name of the drawing to its entry of the job plan's tool-layer table.
#pragma once

#include <cstdint>
#include <string_view>

namespace translator {

/// 1 and the entry's index when the CAD layer is translated, 0 when it is not; may take over a free layer entry.
int select_layer(std::string_view cad_layer_name, int16_t& entry_index);

} // namespace translator
