// The directory listing of the main menu's "Dir_List" item: the file-name prompt with the pick
// list always open, starting in the remembered shape directory.
#pragma once

namespace translator {

/// Lists the remembered shape directory (row 2, prompt text msg_list_directory): the path the user
/// ends with becomes shape_dir and shape_name (extension kept; after Esc the name is empty),
/// then the screen is cleared and the main screen drawn again.
void directory_listing();

} // namespace translator
