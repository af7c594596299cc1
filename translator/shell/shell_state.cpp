/*
 * Defines the one shell state object, its fields starting zero or empty.
 */
#include "translator/shell/shell_state.h"

namespace translator {
ShellState shell;
}
