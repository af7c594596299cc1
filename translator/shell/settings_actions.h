// The Settings menu's "Read" and "Save": a settings file named through the file-name prompt.
#pragma once

namespace translator {

/// Asks for a settings file (proposing "DSKALDEX.csu") until one that exists is named, then
/// reads it; Esc at the prompt reads nothing.
void read_settings_action();
/// Asks for a settings file, confirms replacing an existing one, and saves the settings there.
void save_settings_action();

} // namespace translator
