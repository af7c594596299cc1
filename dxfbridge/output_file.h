// Output files that appear only when complete: written under a temporary name in the
// destination's folder (a name no other file has) and renamed over the destination at the end.
#pragma once

#include <string>
#include <string_view>

namespace dxfbridge {

/// Creates an empty temporary file beside `path`; its name in `temp`. False with `error` set.
bool create_temp_beside(const std::string& path, std::string& temp, std::string& error);
/// Writes `text` into the temporary file `temp` and flushes it to the disk. False with `error`.
bool write_temp(const std::string& temp, std::string_view text, std::string& error);
/// Renames the complete temporary file to `path`. False with `error` set; `temp` is removed then.
bool commit_temp(const std::string& temp, const std::string& path, std::string& error);
/// Removes a temporary file that will not be completed.
void discard_temp(const std::string& temp);

} // namespace dxfbridge
