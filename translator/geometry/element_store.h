// The element store of one conversion run: every element record in memory, the ordered
// `element_table` of a From CAD run (table order is output order) and the `read_table` that a
// To CAD run fills from a shape file. Records keep their address until `element_free` or
// `store_reset`; table positions move whenever an element is created or removed before them.
// Only the store's functions change `element_count` and `read_last_index`; other code may
// reorder the first `element_count` entries of `element_table` in place.
#pragma once

#include <array>

#include "translator/geometry/element.h"

namespace translator {

constexpr int element_capacity = 10000;

/// The element table of a From CAD run; entries 0 to element_count - 1 are in use.
extern std::array<Element*, element_capacity> element_table;
extern int element_count;
/// Room for a shape file's settings record and as many elements as a From CAD run can write.
constexpr int read_table_capacity = element_capacity + 1;
/// The elements read from a shape file; entries 0 to read_last_index are in use (-1: empty).
extern std::array<Element*, read_table_capacity> read_table;
extern int read_last_index;

/// Inserts a new record of the kind at index (0 <= index <= element_count) and returns index;
/// -1 after the low-memory or full-table message, or for an index outside the table. A kind that
/// cannot be created ends the program as a failed allocation.
int element_create(int index, int kind);
/// Takes the record at index out of the table (later entries move down) and returns it, or
/// nullptr for an index outside the table. The record stays allocated.
Element* element_remove(int index);
/// A new record of the kind with its creation fields, in no table; nullptr (no message) when the
/// kind has no record size or the budget lacks room. For readers of shape files and patterns.
Element* element_allocate(int kind);
/// Releases a record that is in no table, with its node list.
void element_free(Element* record);
/// Appends a node with the point at the end of the element's list (a wide vertex gets zeros
/// after the point); false, no message, when the budget lacks room.
bool element_append_node(Element& e, const Point3& p);
/// Appends a node of node_size(e) bytes as read from a file; false when the budget lacks room.
bool element_append_node_bytes(Element& e, const uint8_t* node);
/// Appends a record to read_table and returns its index; -1 when the table is full.
int read_table_append(Element* record);
/// Releases everything of the previous run: the job plan's export tables, names, elements and
/// their tables, pattern arrays and the plane table. Counts become empty.
void store_reset();

} // namespace translator
