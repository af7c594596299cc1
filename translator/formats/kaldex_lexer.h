// Tokens of a KALDEX neutral file. The file is read in pieces of at most 159 characters: one
// line with its line end, or the next 159 characters of a longer line. A token is a maximal run
// of non-separator bytes within a piece, so no token continues across the end of a piece. The
// separators are the comma, the bytes up to 32 and the bytes from 128 up.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace translator {

constexpr int kaldex_piece_length = 159;

struct KaldexLexer {
  plat::TextFile* file = nullptr;
  std::string_view piece; // the current piece (its line end may be CR LF: both separate)
  size_t pos = 0;       // first byte of the piece not yet consumed
  size_t token_end = 0; // end of the token that kaldex_peek found at `pos`
  const char* readable_end = nullptr; // end of the bytes readable from the piece on (past its end)
};

/// Finds the next token without consuming it, reading further pieces as needed; false at the end of the file.
bool kaldex_peek(KaldexLexer& lexer, std::string_view& token);
/// Consumes the token that the last successful kaldex_peek found.
void kaldex_consume(KaldexLexer& lexer);
/// Finds and consumes the next token; false at the end of the file.
bool kaldex_next(KaldexLexer& lexer, std::string_view& token);
/// When the next token is a number (kaldex_is_number), consumes it and gives its value
/// (kaldex_number_value); false, the token found but not consumed, when it is none or the file ends.
bool kaldex_next_number(KaldexLexer& lexer, double& value);
/// Discards the rest of the current piece.
void kaldex_skip_piece(KaldexLexer& lexer);
/// True when the token starts like a number: with a digit, '+', '-' or '.'.
bool kaldex_is_number(std::string_view token);
/// The value of the token's longest leading decimal constant (0 when there is none); a value
/// beyond the double range is an infinity.
double kaldex_number_value(std::string_view token);
/// The value in single precision; a value beyond the single range becomes an infinity.
inline float to_single(double value) {
  // The smallest magnitude that rounds to infinity in single precision: FLT_MAX plus half a step.
  constexpr double single_overflow = 0x1.ffffffp127;
  constexpr float single_max = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= single_overflow) return value > 0 ? std::numeric_limits<float>::infinity()
                                                            : -std::numeric_limits<float>::infinity();
  if (value > single_max) return single_max;
  if (value < -single_max) return -single_max;
  return static_cast<float>(value);
}

} // namespace translator
