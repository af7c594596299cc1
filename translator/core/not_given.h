// The value that means "not given" throughout the translator: a setting, coordinate, radius,
// depth or peck depth whose magnitude is at least 1.0e6 is not applicable.
#pragma once

namespace translator {

constexpr double not_applicable = 1.0e6;

/// True when a double setting or coordinate is given (magnitude below 1.0e6).
inline bool is_given(double value) { return value < not_applicable && value > -not_applicable; }

} // namespace translator
