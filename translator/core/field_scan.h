// Reading numbers and words from text lines the way the translator's files are written:
// blank-separated fields, decimal integers and decimal reals only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace translator {

/// A cursor over a line: each scan skips blanks, reads one field and moves past it.
struct FieldScan {
  std::string_view text;
  size_t pos = 0;
};

/// Leading decimal integer of a text (blanks and a sign allowed; none gives 0), held in int16.
int16_t leading_int(std::string_view text);
/// Leading decimal real of a text (none gives 0.0); never infinite or NaN.
double leading_real(std::string_view text);
/// Reads a decimal integer field, held in int16; false (cursor unchanged) when there is none.
bool scan_int(FieldScan& scan, int16_t& value);
/// Reads a decimal real field; false (cursor unchanged) when there is none.
bool scan_real(FieldScan& scan, double& value);
/// Reads a run of non-blank characters; false when only blanks are left.
bool scan_word(FieldScan& scan, std::string& word);
/// Removes the trailing line end ("\n", and a "\r" before it) of a line read from a file.
void strip_line_end(std::string& line);

} // namespace translator
