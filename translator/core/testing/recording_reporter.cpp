/*
 * Routes the reporter callbacks into the lists of the living RecordingReporter. The callbacks are
 * plain functions without an object argument, so they reach it through `active`, which is set
 * before they are installed and cleared after the previous reporter is back.
 */
#include "translator/core/testing/recording_reporter.h"

namespace translator::testing {
namespace {

RecordingReporter* active = nullptr;

void record_message(std::string_view text, MessageKind kind) {
  active->messages.push_back({std::string(text), kind});
  // Thrown after the message is stored, so a test can still look it up once the code has stopped.
  if (active->stop_at_message) throw MessageStop{std::string(text)};
}
void record_progress(int code) { active->progress_codes.push_back(code); }
bool record_tracing() { return active->tracing; }
void record_trace(std::string_view line) {
  active->traces.emplace_back(line);
  if (active->stop_at_trace) throw TraceStop{std::string(line)};
}
FileNameAnswer record_ask(std::string& path, std::string_view prompt, std::string_view) {
  // Recorded before an answer is looked up, so a cancelled question shows up too. `path` changes
  // only when an answer is given.
  active->proposals.push_back(path);
  active->prompts.emplace_back(prompt);
  if (active->answers.empty()) return FileNameAnswer::cancelled;
  std::optional<std::string> answer = active->answers.front();
  active->answers.pop_front();
  if (!answer) return FileNameAnswer::cancelled;
  path = *answer;
  return FileNameAnswer::given;
}
void record_fatal_end(int exit_code) { throw FatalEnd{exit_code}; }

} // namespace

RecordingReporter::RecordingReporter() {
  active = this;
  previous_ = install_reporter({record_message, record_progress, record_tracing, record_trace, record_ask,
                                record_fatal_end});
}

RecordingReporter::~RecordingReporter() {
  install_reporter(previous_);
  active = nullptr;
}

std::string RecordingReporter::last_message() const { return messages.empty() ? "" : messages.back().text; }

int RecordingReporter::bells() const {
  int count = 0;
  for (const RecordedMessage& m : messages) count += m.kind == MessageKind::error ? 1 : 0;
  return count;
}

void RecordingReporter::clear() {
  messages.clear();
  progress_codes.clear();
  traces.clear();
  proposals.clear();
  prompts.clear();
}

} // namespace translator::testing
