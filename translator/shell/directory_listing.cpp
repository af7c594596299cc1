/*
 * Runs the file prompt on a copy of the remembered directory, stores the split result in the
 * shared shell state and redraws the main screen.
 */
#include "translator/shell/directory_listing.h"

#include <string>

#include "translator/shell/config_files.h"
#include "translator/shell/file_prompt.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

constexpr int msg_prompt = 28;
constexpr int listing_flags = prompt_wide_field | prompt_accept_new | prompt_always_list;

} // namespace

void directory_listing() {
  // Only the directory goes in, so an Esc, which leaves it unchanged, splits into an empty name.
  std::string work = shell.shape_dir;
  prompt_file_name(2, 0, work, message(msg_prompt), "", listing_flags);
  split_path(work, shell.shape_dir, shell.shape_name, false);
  clear_from(0, 0);
  clear_row(status_row, 0, highlight_attr);
  draw_main_screen();
}

} // namespace translator
