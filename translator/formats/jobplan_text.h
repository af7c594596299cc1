// The parts of a job plan file that both job plan readers read alike: lines in pieces, the
// "@TOOL DATA" search, the 14-field tool line, layer lines and layer numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace translator {

constexpr int jobplan_short_piece = 79; // header, import summary and export description lines
constexpr int jobplan_long_piece = 254; // every other line

/// Reads the next line or piece of at most `limit` characters; false at the end of the file.
bool jobplan_read(plat::TextFile& file, std::string& line, int limit);
/// Reads short pieces up to and including the first that contains "@TOOL DATA"; false when the file ends first.
bool jobplan_find_tool_data(plat::TextFile& file);

// The tool line: "%d %s %d %lf %lf %lf %lf %lf %lf %d %lf %d %d %d".
struct ToolLine {
  int16_t operation = 0;        // field 1
  std::string layer_word;       // field 2
  int16_t layer_number = 0;     // field 3; 32000 or more: none
  double value4 = 0.0, value5 = 0.0;
  double diameter = 0.0;        // field 6
  double value7 = 0.0;
  double tip_angle = 0.0;       // field 8, degrees
  double value9 = 0.0;
  int16_t value10 = 0;
  double value11 = 0.0;
  int16_t value12 = 0;
  int16_t outline_flag = 0;     // field 13: 1 when the diameter is valid
  int16_t value14 = 0;
};
constexpr int tool_line_fields = 14;

/// Matches the tool line's fields in order; returns how many matched (14 for a whole line).
int scan_tool_line(std::string_view line, ToolLine& tool);

/// A layer line "number~name": false when it has no '~' or nothing after it.
bool split_layer_line(std::string_view line, int16_t& number, std::string& name);
/// Normalises a CAD layer name: at most 40 characters, bytes <= 32 or >= 128 removed, upper case.
std::string normalise_layer_name(std::string_view name);
/// The text up to the first '#' of a word.
std::string_view cut_at_hash(std::string_view word);
/// Folds a job plan layer number into 1 .. slots - 1; 0 and multiples of `slots` give slots - 1.
int fold_layer_number(int number, int slots);

} // namespace translator
