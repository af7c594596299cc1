// The numbers of the messages in the message file (messages/ioms450.txt), by what they say.
// Every message the program shows from the file is looked up through one of these names.
#pragma once

namespace translator {

// The file-name prompt.
constexpr int msg_prompt_help = 1;         // the prompt's help line on row 3
constexpr int msg_bad_drive = 2;
constexpr int msg_create_directory = 3;    // a question: one directory is missing
constexpr int msg_create_directories = 4;  // a question: %d levels missing below %s%c
constexpr int msg_cannot_create = 5;
constexpr int msg_no_list = 6;             // no memory for the pick list
constexpr int msg_replace = 7;             // a question: the file exists
constexpr int msg_access_denied = 8;
constexpr int msg_not_found = 9;
constexpr int msg_unusable_name = 10;

// The pick list.
constexpr int msg_sort_keys = 11;          // one key per sort order, upper then lower case
constexpr int msg_path_title = 12;
constexpr int msg_dir_title = 13;
constexpr int msg_file_title = 14;
constexpr int msg_drive_title = 15;
constexpr int msg_table_full = 16;
constexpr int msg_pick_help = 17;          // the pick list's help line on row 3
constexpr int msg_no_answer = 18;          // the drive does not answer
constexpr int msg_first_heading = 19;      // 19..22: name, extension, size, date
constexpr int msg_first_marked_heading = 23; // 23..26: the same, marked as the sort order
constexpr int msg_drive_list = 27;         // the path pane's entry that lists the drives

// Dir_List.
constexpr int msg_list_directory = 28;     // its prompt

// The answers of the questions: their first letters are the keys.
constexpr int msg_yes = 29;
constexpr int msg_no = 30;

} // namespace translator
