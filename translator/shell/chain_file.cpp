#include "translator/shell/chain_file.h"

#include <string_view>

#include "platform/dos_file.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

bool is_alphanumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when the command processor and a shell both take the word as plain text: letters,
// digits, the separators of a path and "_-.@~" (not "~" first, which a shell expands), and the
// characters above 127. Other characters a DOS name may hold ("&", "%", "$", "(", "'", "^", "!",
// "#", ...) would run or expand something.
bool plain_word(const std::string& word) {
  constexpr std::string_view plain_marks = "\\:_-.@~";
  if (word.empty() || word[0] == '~') return false;
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (!is_alphanumeric(c) && c < 0x80 && plain_marks.find(ch) == std::string_view::npos) return false;
  }
  return true;
}

void chain_failure(const std::string& text) {
  batch_stage(chain_file_name);
  if (shell.batch_mode == 0) {
    press_any_key(text, status_row);
  } else {
    batch_failure(text);
  }
}

} // namespace

void write_chain_file(const std::string& batch, const std::string& name, const std::string& full_path) {
  // The line is run by the calling batch file: a name that would run as more than a name is
  // refused, and no file is written.
  for (const std::string* word : {&batch, &name, &full_path}) {
    if (!plain_word(*word)) {
      chain_failure("Name unusable in chain file: " + *word);
      return;
    }
  }
  // A cut line would start the wrong program or drawing: the line is written beside the file
  // and takes its place only when complete.
  plat::TextFile file;
  std::string temporary;
  if (plat::text_create_temporary(chain_file_name, temporary, file) == plat::dos_ok) {
    plat::text_write(file, batch + " " + name + " " + full_path + "\n");
    if (plat::text_commit(file, temporary, chain_file_name) == plat::dos_ok) screen_shutdown(3);
  }
  chain_failure("Cannot open chain file");
}

} // namespace translator
