// Texts that come from files, made safe to show on a terminal or in a listing: a control byte
// of a file must not clear the screen or retitle the window.
#pragma once

#include <string>
#include <string_view>

namespace translator {

/// The text with every byte outside printable ASCII, and every byte of `also`, written as \xNN
/// (two upper-case hex digits).
std::string escape_unprintable(std::string_view text, std::string_view also = {});
/// The text with every control byte (below 0x20, and 0x7F) written as \xNN; other bytes, such
/// as those of UTF-8 host file names, as they are.
std::string escape_control_bytes(std::string_view text);

} // namespace translator
