// The reporter of the program: shows the lower layers' messages on the screen, asks their
// questions with the file-name prompt and ends the program through the screen's shutdown.
#pragma once

namespace translator {

/// Installs the screen reporter; the lower layers report through it from then on.
void install_screen_reporter();

} // namespace translator
