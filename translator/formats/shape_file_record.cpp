/*
 * Turns an element's tool-layer entry index into the layer word and header bytes of a file record,
 * and into the entry the hole rules read. Each lookup checks the index against the entries in use
 * first, so one outside them yields number 0 or the shared placeholder instead of a read past the
 * table.
 */
#include "translator/formats/shape_file_record.h"

namespace translator {

namespace {

int entries_in_use() {
  const int used = layer_entry_count + tool_entry_count;
  return used < tool_layer_capacity ? used : tool_layer_capacity;
}

bool is_entry(int index) { return index >= 0 && index < entries_in_use(); }

const ToolLayerEntry no_entry{0, -1, layer_entry_in_use, "", 0.0, not_applicable, 0.0};

} // namespace

uint16_t file_layer_number(int entry_index) {
  const int number = is_entry(entry_index) ? tool_layer_table[static_cast<size_t>(entry_index)].cam_layer : 0;
  // With base 4, CAM layer 53 gives 49, while CAM layer 3 lies below the base and becomes 0x8003.
  if (number >= cam_layer_base) return static_cast<uint16_t>((number - cam_layer_base) & layer_index_mask);
  return static_cast<uint16_t>((number & layer_index_mask) | file_tool_layer_bit);
}

void set_file_header(Element& out, const Element& source, uint8_t kind, bool op_flag) {
  out.bytes[0] = static_cast<uint8_t>((elem_flags(source) & flag_chained) | (op_flag ? flag_op : 0));
  set_elem_kind(out, kind);
  set_plane_index(out, plane_index(source));
  plat::put_u32le(&out.bytes[4], 0);
  set_layer_word(out, file_layer_number(layer_index(source)));
  set_name_index(out, 0);
}

const ToolLayerEntry& element_entry(const Element& e) {
  const int index = layer_index(e);
  return is_entry(index) ? tool_layer_table[static_cast<size_t>(index)] : no_entry;
}

bool on_tool_entry(const Element& e) {
  const int index = layer_index(e);
  return index >= layer_entry_count && index < entries_in_use();
}

} // namespace translator
