// The first stage of sorting: the element table grouped by tool layer.
#pragma once

namespace translator {

/// Shell sort of element_table by tool-layer index (`layer_word` bits 0-13). The first gap is
/// half the smallest power of two not below element_count - 1, halved down to 1; an element moves
/// down by the gap only past a greater key, so equal keys are never exchanged. With fewer than
/// three elements the first gap is 0 and the table stays as it is.
void sort_layers();

} // namespace translator
