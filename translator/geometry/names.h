// The name table of the element store: up to 6000 names (the group names of elements), each
// element's `name_index` points into it. Entry 0 is "*", made with the table.
#pragma once

#include <string>

namespace translator {

constexpr int name_capacity = 6000;

/// Index of the name (exact, case-sensitive); a new name is appended. With 6000 names stored a
/// new name gives 0. The first call makes the table.
int name_lookup_add(const std::string& name);
/// The name at an index; "" for an index outside the table.
const std::string& name_text(int index);
/// Index of the last name stored; -1 while the table does not exist.
int name_last_index();
/// Releases the table and its names (part of store_reset).
void name_table_release();

} // namespace translator
