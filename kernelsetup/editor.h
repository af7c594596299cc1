// The full-screen parameter editor: the offered parameters in a list, the selected one
// explained, values changed with the arrow keys or typed, saved with F10, reset with F9.
#pragma once

#include "kernelsetup/setup_state.h"

namespace kernelsetup {

/// Runs the editor on the loaded block: 0 when the user saved (the values are stored into the
/// block), 1 when the user left without saving.
int run_editor(SetupState& s);

/// The first row at or after `row` that the editor offers (param_count when none).
int next_offered(int row);
/// The last row at or before `row` that the editor offers (-1 when none).
int previous_offered(int row);
/// How many offered rows there are from `row` on.
int offered_from(int row);

} // namespace kernelsetup
