// Messages of the conversion drivers: shown with "press any key" in interactive runs only.
#pragma once

#include <string>
#include <vector>

#include "translator/formats/kaldex_reader.h"

namespace translator {

/// In an interactive run: the bell when `ring` is set, then the text on row 3 until a key is
/// pressed. A batch run shows nothing; the text becomes its failure (batch_result.h).
void driver_report(const std::string& text, bool ring);
/// A batch run's note on standard error for each layer whose elements the job plan left out
/// ("layer SLOT_CUT: 3 elements not translated"); an interactive run shows nothing.
void note_untaken_layers(const std::vector<UntakenLayer>& untaken);
/// Clears the screen; an interactive run then shows the main screen again.
void end_of_run();

} // namespace translator
