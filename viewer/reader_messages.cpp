/*
 * Collects what the translator's readers report while an object lives. The constructor installs
 * static functions as the reporter, and these find their object through the file's one pointer,
 * current. A fatal end leaves the reader as an exception that run turns into false, so a reader's
 * step has to be started through run.
 */
#include "viewer/reader_messages.h"

namespace viewer {

namespace {

ReaderMessages* current = nullptr; // the installed one: the reporter's functions have no context

// Thrown by a fatal end; caught where the reader's step began.
struct FatalEnd {};

void no_progress(int) {}
bool no_tracing() { return false; }
void no_trace(std::string_view) {}
translator::FileNameAnswer never_ask(std::string&, std::string_view, std::string_view) {
  return translator::FileNameAnswer::cancelled;
}

} // namespace

ReaderMessages::ReaderMessages() {
  previous_ = translator::install_reporter({show_message, no_progress, no_tracing, no_trace, never_ask, fatal_end});
  current = this;
}

ReaderMessages::~ReaderMessages() {
  translator::install_reporter(previous_);
  current = nullptr;
}

void ReaderMessages::rename(std::string staged, std::string shown) {
  names_.emplace_back(std::move(staged), std::move(shown));
}

void ReaderMessages::show_message(std::string_view text, translator::MessageKind) {
  std::string line(text);
  for (const auto& [staged, shown] : current->names_) {
    // The search resumes behind the inserted path, so a shown path that itself holds the staged
    // name is not replaced again without end.
    for (size_t at = line.find(staged); at != std::string::npos; at = line.find(staged, at + shown.size()))
      line.replace(at, staged.size(), shown);
  }
  current->messages_.push_back(line);
}

void ReaderMessages::fatal_end(int) { throw FatalEnd{}; }

bool ReaderMessages::run(const std::function<bool()>& step) {
  try {
    // Only FatalEnd is caught around the step; other exceptions pass through to the caller.
    return step();
  } catch (const FatalEnd&) {
    return false;
  }
}

std::string ReaderMessages::joined() const {
  std::string out;
  for (const std::string& m : messages_) out += (out.empty() ? "" : "; ") + m;
  return out;
}

} // namespace viewer
