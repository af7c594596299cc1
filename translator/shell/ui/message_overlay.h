// The numbered message texts of the file-name prompt, the overlay questions and the pick list,
// loaded at start-up from the message file "ioms450.ovl" and consulted by number.
//
// ioms450.ovl (all integers little-endian):
// OFFSET        SIZE        FIELD
// 0             2           N: number of messages (int16)
// 2             2           S: size of the text block in bytes (uint16)
// 4             2 * (N + 1) offset table: entry k (1..N) is the offset of message k in the text
//                           block; entry 0 is not used
// 4 + 2*(N+1)   S           text block: NUL-terminated code page 437 strings
#pragma once

#include <string>

namespace translator {

constexpr const char* message_file_name = "ioms450.ovl";
/// Where an installation keeps the message file: a host folder relative to the program's
/// folder (bin/../share/quillmax).
extern const char* const installed_message_folder;

/// Loads "ioms450.ovl" from the current directory, else from beside the program, else from
/// the installed data folder: 0 loaded, 1 cannot be opened, 2 cut short or not valid, 3 not
/// enough memory.
int load_messages();
/// The host folders load_messages looks in, in its order, separated by ", ".
std::string message_file_folders();
/// Text of message n (1..N); the text at offset 0 for any other n; "" when nothing is loaded.
const char* message(int n);

} // namespace translator
