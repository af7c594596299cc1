#include "translator/geometry/element_store.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "translator/geometry/heap_budget.h"
#include "translator/geometry/memory_messages.h"
#include "translator/geometry/names.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"

namespace translator {

std::array<Element*, element_capacity> element_table{};
int element_count = 0;
std::array<Element*, read_table_capacity> read_table{};
int read_last_index = -1;

namespace {

// Every record of the run lives in the store's pool until element_free or store_reset: blocks
// of records that never move, so a record keeps its address. Slot n is record n % block_records
// of block n / block_records; slots are handed out in order, a freed one first. The slot index
// is kept in the record so that a free is constant-time.
constexpr int32_t block_records = 1024;
std::vector<std::unique_ptr<Element[]>> blocks;
std::vector<bool> slot_live;
int32_t slots_used = 0; // slots handed out since the last store_reset, freed ones included
std::vector<int32_t> free_slots;

Element& slot_record(int32_t slot) {
  return blocks[static_cast<size_t>(slot / block_records)][static_cast<size_t>(slot % block_records)];
}

// A slot for a new record: the last one freed, else the next unused one (a new block when the
// blocks are full). Its record is as made by Element{}.
int32_t take_slot() {
  if (!free_slots.empty()) {
    const int32_t slot = free_slots.back();
    free_slots.pop_back();
    return slot;
  }
  if (slots_used == static_cast<int32_t>(blocks.size()) * block_records) {
    blocks.push_back(std::make_unique<Element[]>(static_cast<size_t>(block_records)));
    slot_live.resize(blocks.size() * static_cast<size_t>(block_records), false);
  }
  return slots_used++;
}

// Bytes a record of the kind occupies; a full circle has the layout of an arc.
int allocation_size(int kind) { return kind == kind_circle ? record_size(kind_arc) : record_size(kind); }

bool creatable(int kind) {
  switch (kind) {
    case kind_point: case kind_line: case kind_arc: case kind_shape4: case kind_shape5:
    case kind_ellipse: case kind_pattern: case kind_helix: case kind_polyline: case kind_spline:
    case kind_circle:
      return true;
    default:
      return false;
  }
}

void set_creation_fields(Element& e, int kind) {
  set_elem_kind(e, static_cast<uint8_t>(kind));
  set_end_point(e, {not_applicable, not_applicable, 0.0});
  if (kind == kind_line || kind == kind_polyline || kind == kind_arc || kind == kind_circle) {
    set_start_point(e, {not_applicable, not_applicable, 0.0});
  }
  if (kind == kind_arc || kind == kind_circle) {
    set_center_point(e, {not_applicable, not_applicable, 0.0});
    set_radius(e, not_applicable);
    set_direction(e, 1);
  }
  set_name_index(e, 0);
}

bool take_node_room(Element& e) {
  const uint32_t cost = store_pointer_size + static_cast<uint32_t>(node_size(e));
  if (!store_heap_take(cost)) return false;
  e.heap_bytes += cost;
  return true;
}

} // namespace

Element* element_allocate(int kind) {
  const int size = allocation_size(kind);
  if (size == 0 || !store_heap_take(static_cast<uint32_t>(size))) return nullptr;
  const int32_t slot = take_slot();
  Element* e = &slot_record(slot);
  slot_live[static_cast<size_t>(slot)] = true;
  e->store_slot = slot;
  e->heap_bytes = static_cast<uint32_t>(size);
  set_creation_fields(*e, kind);
  return e;
}

void element_free(Element* record) {
  if (record == nullptr || record->store_slot < 0 || record->store_slot >= slots_used ||
      !slot_live[static_cast<size_t>(record->store_slot)] || &slot_record(record->store_slot) != record) {
    return; // not a live record of this store
  }
  const int32_t slot = record->store_slot;
  store_heap_give(record->heap_bytes);
  *record = Element{};
  slot_live[static_cast<size_t>(slot)] = false;
  free_slots.push_back(slot);
}

int element_create(int index, int kind) {
  if (index < 0 || index > element_count) return -1;
  const int32_t free_bytes = store_free_memory();
  if (free_bytes < store_memory_reserve) {
    show_low_memory(free_bytes);
    return -1;
  }
  if (element_count >= element_capacity) {
    show_element_table_full(element_capacity);
    return -1;
  }
  if (!creatable(kind)) memory_allocation_error();
  Element* e = element_allocate(kind);
  if (e == nullptr) memory_allocation_error();
  std::copy_backward(element_table.begin() + index, element_table.begin() + element_count,
                     element_table.begin() + element_count + 1);
  element_table[static_cast<size_t>(index)] = e;
  ++element_count;
  return index;
}

Element* element_remove(int index) {
  if (index < 0 || index >= element_count) return nullptr;
  Element* e = element_table[static_cast<size_t>(index)];
  std::copy(element_table.begin() + index + 1, element_table.begin() + element_count,
            element_table.begin() + index);
  --element_count;
  element_table[static_cast<size_t>(element_count)] = nullptr;
  return e;
}

bool element_append_node(Element& e, const Point3& p) {
  if (!take_node_room(e)) return false;
  const size_t at = e.nodes.size();
  e.nodes.resize(at + static_cast<size_t>(node_size(e)), 0);
  set_node_point(e, static_cast<int>(at / static_cast<size_t>(node_size(e))), p);
  return true;
}

bool element_append_node_bytes(Element& e, const uint8_t* node) {
  if (!take_node_room(e)) return false;
  e.nodes.insert(e.nodes.end(), node, node + node_size(e));
  return true;
}

int read_table_append(Element* record) {
  if (read_last_index + 1 >= read_table_capacity) return -1;
  ++read_last_index;
  read_table[static_cast<size_t>(read_last_index)] = record;
  return read_last_index;
}

void store_reset() {
  jobplan_reset();
  name_table_release();
  for (int32_t slot = 0; slot < slots_used; ++slot) {
    if (slot_live[static_cast<size_t>(slot)]) store_heap_give(slot_record(slot).heap_bytes);
  }
  blocks.clear();
  slot_live.clear();
  slots_used = 0;
  free_slots.clear();
  element_table.fill(nullptr);
  element_count = 0;
  read_table.fill(nullptr);
  read_last_index = -1;
  pattern_table_release();
  plane_table_release();
}

} // namespace translator
