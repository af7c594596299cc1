/*
 * Defines `shell`, a ShellState with static storage that lasts the whole run.
 */
#include "translator/core/shell_state.h"

namespace translator {
ShellState shell;
}
