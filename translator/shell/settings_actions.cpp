/*
 * Runs the dialogues that choose a settings file for reading or saving. Both start from a name
 * built from the CAD type and loop over the same prompt, which edits the path in place, so a
 * rejected name is offered again for correction. The file is touched only after the existence
 * check has passed or the replacement was confirmed.
 */
#include "translator/shell/settings_actions.h"

#include <string>

#include "translator/core/settings_file.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/file_names.h"
#include "translator/shell/file_prompt.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

constexpr int prompt_row = 2;
constexpr int question_row = 1;
constexpr const char* prompt_text = "Enter Settings file name: ";
constexpr const char* settings_extension = "CSU";
constexpr int prompt_flags = prompt_force_extension | prompt_wide_field;

std::string proposed_name() { return std::string("DS") + cad_type_name + ".csu"; }

// False means the prompt was cancelled; the other flags in the result are ignored.
bool ask_settings_file(std::string& path) {
  return (prompt_file_name(prompt_row, 0, path, prompt_text, settings_extension, prompt_flags) & prompt_cancelled) == 0;
}

} // namespace

void read_settings_action() {
  std::string path = proposed_name();
  for (;;) {
    if (!ask_settings_file(path)) break;
    if (file_exists(path)) {
      read_settings(path);
      break;
    }
    // press_any_key does not ring by itself, so the bell is sounded first.
    bell();
    press_any_key("Settings file: " + path + " not found", status_row);
  }
  clear_from(0, 0);
}

void save_settings_action() {
  std::string path = proposed_name();
  for (;;) {
    if (!ask_settings_file(path)) break;
    if (file_exists(path)) {
      bell();
      // The answer has three values: Esc (-1) leaves with nothing saved, N (0) goes back to the
      // name prompt, and Y (1) falls through to the save.
      const int answer = ask_yes_no("Settings file exists.  Replace? ", question_row);
      if (answer < 0) return;
      if (answer == 0) continue;
    }
    save_settings(path);
    break;
  }
  clear_from(0, 0);
}

} // namespace translator
