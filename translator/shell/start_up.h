// Start-up of the translator, up to its main screen.
#pragma once

namespace translator {

/// Installs the critical-error handler, starts the screen and mouse, loads the message file
/// (without it: "No library text overlay", a key, exit 1; for a batch run no key but exit 2
/// and a line on standard error naming the file and the folders searched), reads the default
/// settings file, makes the view, pattern, job plan and plane tables, reads the configuration
/// files and draws the main screen.
void start_up(bool batch_run = false);

} // namespace translator
