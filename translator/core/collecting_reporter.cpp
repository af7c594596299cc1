/*
 * Each callback casts the context pointer back to the collector and appends to its public lists.
 * The constructor installs the callbacks with `this` as context and keeps the reporter it
 * replaced. The destructor reinstalls that one, so nested collectors must end in reverse order of
 * construction.
 */
#include "translator/core/collecting_reporter.h"

namespace translator {
namespace {

CollectingReporter& self(void* context) { return *static_cast<CollectingReporter*>(context); }

void collect_message(void* context, std::string_view text, MessageKind kind) {
  self(context).messages.push_back({std::string(text), kind});
  // The message is stored before the throw, so the one that stopped the run is still the last in
  // the list.
  if (self(context).stop_at_message) throw MessageStop{std::string(text)};
}
void collect_progress(void* context, int code) { self(context).progress_codes.push_back(code); }
bool collect_tracing(void* context) { return self(context).tracing; }
void collect_trace(void* context, std::string_view line) {
  self(context).traces.emplace_back(line);
  if (self(context).stop_at_trace) throw TraceStop{std::string(line)};
}
FileNameAnswer collect_ask(void* context, std::string& path, std::string_view prompt, std::string_view) {
  CollectingReporter& r = self(context);
  r.proposals.push_back(path);
  r.prompts.emplace_back(prompt);
  if (r.answers.empty()) return FileNameAnswer::cancelled;
  std::optional<std::string> answer = r.answers.front();
  r.answers.pop_front();
  // A nullopt entry has been used up by now, so it cancels just this question and leaves `path` at
  // its proposal.
  if (!answer) return FileNameAnswer::cancelled;
  path = *answer;
  return FileNameAnswer::given;
}
void collect_fatal_end(void*, int exit_code) { throw FatalEnd{exit_code}; }

} // namespace

CollectingReporter::CollectingReporter() {
  previous_ = install_reporter(
      {this, collect_message, collect_progress, collect_tracing, collect_trace, collect_ask, collect_fatal_end});
}

CollectingReporter::~CollectingReporter() { install_reporter(previous_); }

std::string CollectingReporter::last_message() const { return messages.empty() ? "" : messages.back().text; }

int CollectingReporter::bells() const {
  int count = 0;
  for (const CollectedMessage& m : messages) count += m.kind == MessageKind::error ? 1 : 0;
  return count;
}

// The scripted answers, the stop switches and `tracing` are kept.
void CollectingReporter::clear() {
  messages.clear();
  progress_codes.clear();
  traces.clear();
  proposals.clear();
  prompts.clear();
}

} // namespace translator
