// The header fields of an element record as the shape file carries them, and the tool-layer
// entry that the hole rules read for an element.
//
// Element header in the file (the rest of the record as in memory):
//   OFFSET SIZE FIELD
//   0      1    elem_flags    bit 0 op_flag, bit 5 chained, all other bits 0
//   1      1    elem_kind     kind code
//   2      2    plane_index   as in memory
//   4      4    reserved      0
//   8      2    layer_word    layer number: bits 0-13; bit 15 set for numbers below the job
//                             plan's layer base (tool layers), clear for number - base; bit 14 0
//   10     2    name_index    0
//   12     8    top_or_depth, elem_clear as the record's kind rule gives them
#pragma once

#include <cstdint>

#include "translator/geometry/element.h"
#include "translator/core/jobplan.h"

namespace translator {

constexpr uint16_t file_tool_layer_bit = 0x8000;

/// The layer word the file holds for a tool-layer entry index (number 0 when the index is not
/// an entry of the table).
uint16_t file_layer_number(int entry_index);
/// Writes bytes 0 to 11 of a file record of `kind` made from `source`: its chained bit and
/// op_flag, its plane, its file layer number; reserved words and name index 0.
void set_file_header(Element& out, const Element& source, uint8_t kind, bool op_flag);
/// The element's tool-layer entry; an entry with no tool and no hole data for an index that is
/// not an entry of the table.
const ToolLayerEntry& element_entry(const Element& e);
/// True when the element's entry is one of the job plan's tool entries.
bool on_tool_entry(const Element& e);

} // namespace translator
