// The small text files in the current directory that remember directories and names between
// runs and share them with the other programs of the CAM system ("defpath.su", "defsmf.su",
// "deffont.su", "campath.su"), and the screen colours ("scolor.su"). Every failure is silent:
// missing files leave the values as they are, files that cannot be written are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "translator/shell/ui/screen.h"

namespace translator {

/// Splits a path after its last backslash, else after a drive colon, else not at all; the name
/// is cut to 15 characters, and at its first "." when `strip_extension` is set.
void split_path(std::string_view path, std::string& dir, std::string& name, bool strip_extension);

/// Reads "defpath.su", "defsmf.su", "deffont.su" into the shell state: 0, or -1 when any of
/// them held no line (missing files are skipped).
int read_path_files();
/// Writes the same three files from the shell state: 0, or -1 when any could not be written.
int save_path_files();
/// Reads "campath.su" into cad_dir and cad_name: 0, or -1 (missing or empty; nothing changed).
int read_cad_path();
/// Writes cad_dir + cad_name to "campath.su": 0, or -1.
int save_cad_path();
/// The normal and highlight colours of "scolor.su"; none when the file is missing or not valid.
std::optional<ScreenColours> read_colours();

} // namespace translator
