#include "translator/shell/batch_result.h"

#include <vector>

#include "platform/machine.h"
#include "translator/core/printable_text.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

struct BatchOutcome {
  std::string stage_file;
  bool failed = false;
  std::string file;
  std::string message;
  std::vector<std::string> notes;
};

BatchOutcome outcome;

// Messages that wait for a key say so at their end; standard error asks for no key.
std::string without_key_request(std::string_view message) {
  std::string text(message);
  for (const char* tail : {", Press a key", ", press a key"}) {
    const std::string t = tail;
    if (text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0) {
      text.resize(text.size() - t.size());
    }
  }
  return text;
}

// The standard-error line of the failure: "shapexlat: FILE: MESSAGE", or "shapexlat: MESSAGE"
// when the message names the file itself; a "press a key" tail is left out, and bytes outside
// printable ASCII are written as \xNN.
std::string batch_failure_line() {
  const bool named = outcome.file.empty() || outcome.message.find(outcome.file) != std::string::npos;
  // Names and messages come from the files: their control bytes are escaped for the terminal.
  return escape_unprintable(std::string("shapexlat: ") + (named ? "" : outcome.file + ": ") + outcome.message);
}

} // namespace

void batch_run_begin() { outcome = BatchOutcome{}; }

void batch_stage(const std::string& file) { outcome.stage_file = file; }

void batch_failure(std::string_view message) {
  if (shell.batch_mode == 0 || outcome.failed) return;
  outcome.failed = true;
  outcome.file = outcome.stage_file;
  outcome.message = without_key_request(message);
}

void batch_note(std::string_view line) {
  if (shell.batch_mode != 0) outcome.notes.push_back(escape_unprintable(std::string("shapexlat: ") + std::string(line)));
}

bool batch_run_failed() { return outcome.failed; }

void batch_run_end() {
  std::string lines;
  for (const std::string& note : outcome.notes) lines += (lines.empty() ? "" : "\n") + note;
  if (!outcome.failed) screen_shutdown(batch_done_status, lines);
  screen_shutdown(batch_failed_status, lines + (lines.empty() ? "" : "\n") + batch_failure_line());
}

} // namespace translator
