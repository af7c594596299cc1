// Pattern definitions: up to 50 named groups of elements that pattern instances refer to. The
// elements of a definition are out of element_table; the definition holds them in its array.
//
// PatternDefinition as written to 3-D shape files (15 bytes):
//   OFFSET SIZE FIELD
//   0      9    pattern_name           up to 8 characters, NUL-terminated
//   9      2    pattern_element_count  i16
//   11     4    pattern_elements       pointer slot, 0
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "translator/geometry/element.h"

namespace translator {

constexpr int pattern_capacity = 50;
constexpr int pattern_record_size = 15;

struct PatternDefinition {
  std::array<uint8_t, pattern_record_size> bytes{};
  std::vector<Element*> pattern_elements; // pattern_element_count entries once allocated
};

extern std::array<PatternDefinition, pattern_capacity> pattern_table;
extern int pattern_count;

/// The definition's name (up to 8 characters).
std::string pattern_name(const PatternDefinition& d);
/// Sets the name, keeping its first 8 characters.
void set_pattern_name(PatternDefinition& d, const std::string& name);
inline int16_t pattern_element_count(const PatternDefinition& d) { return plat::get_i16le(&d.bytes[9]); }
inline void set_pattern_element_count(PatternDefinition& d, int16_t n) { plat::put_i16le(&d.bytes[9], n); }

/// Empties every entry and sets pattern_count to 0 (start-up).
void init_pattern_table();
/// Gives the definition an array of `count` null element pointers (its old array released) and
/// sets its count; false, nothing changed, when the budget lacks room or count is negative.
bool pattern_allocate_elements(PatternDefinition& d, int count);
/// Releases every definition's array and sets pattern_count to 0 (part of store_reset).
void pattern_table_release();

} // namespace translator
