/*
 * Keeps the outcome of one batch run in a single record: batch_stage sets the current file, the
 * first batch_failure freezes that file with its message, and batch_run_end turns them into the
 * exit status.
 */
#include "translator/shell/batch_result.h"

#include "platform/machine.h"
#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

struct BatchOutcome {
  std::string stage_file;
  bool failed = false;
  std::string file;
  std::string message;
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

} // namespace

void batch_run_begin() { outcome = BatchOutcome{}; }

void batch_stage(const std::string& file) { outcome.stage_file = file; }

void batch_failure(std::string_view message) {
  if (shell.batch_mode == 0 || outcome.failed) return;
  outcome.failed = true;
  outcome.file = outcome.stage_file;
  outcome.message = without_key_request(message);
}

bool batch_run_failed() { return outcome.failed; }

std::string batch_failure_line() {
  // The file is left out when there is none or the message already names it: for a.dxf, "Cannot
  // open a.dxf" stays as it is, while "Disk full" becomes "a.dxf: Disk full".
  const bool named = outcome.file.empty() || outcome.message.find(outcome.file) != std::string::npos;
  return std::string("shapexlat: ") + (named ? "" : outcome.file + ": ") + outcome.message;
}

void batch_run_end() {
  // This relies on screen_shutdown not returning; otherwise a successful run would go on to the
  // failure exit.
  if (!outcome.failed) screen_shutdown(batch_done_status);
  screen_shutdown(batch_failed_status, batch_failure_line());
}

} // namespace translator
