// The fields of the two settings forms: each shows a setting as text and stores a typed text
// back by the rule of its kind.
#pragma once

#include <cstdint>
#include <string>

namespace translator {

enum class FieldKind {
  yes_no,         // "Yes"/"No" (or the field's own two words); the first letter decides
  real,           // "%g", or "?" from 1.0e6 up; "?" stores 1.0e6
  int_or_unknown, // "%d", or "?" from 32000 up; "?" stores 32000; then held in [low, high]
  int_plain,      // "%d" ("*" when negative); no leading digit stores -1; below 1 becomes 2000
  layer_list,     // "*" or ranges such as 2,5-9,12
  name,           // up to 8 characters without blanks; empty restores the default
};

struct SettingsField {
  int16_t row;
  const char* prompt;
  FieldKind kind;
  int16_t* flag_or_int = nullptr;   // yes_no, int_or_unknown, int_plain
  double* real = nullptr;           // real
  char* name = nullptr;             // name: 9 bytes, NUL-terminated
  const char* true_word = "Yes";    // yes_no: stores 1
  const char* false_word = "No";    // yes_no: stores 0
  int16_t low = 0;                  // int_or_unknown: the range applied after input
  int16_t high = 0;
  const char* default_name = "";    // name: restored by an empty input
};

/// The value of a field as the form shows it behind its prompt.
std::string field_text(const SettingsField& field);
/// Converts a typed text by the field's kind and stores it in its setting.
void store_field(const SettingsField& field, const std::string& typed);

} // namespace translator
