/*
 * Puts itself in front of the reporter installed before it and passes every callback on to that
 * one. Messages are also reworded and recorded on the way. Renames affect only messages shown
 * after they are registered, and objects must be destroyed in reverse order of creation.
 */
#include "translator/convert/run_reporter.h"

namespace translator {
namespace {

RunReporter& self(void* context) { return *static_cast<RunReporter*>(context); }

} // namespace

RunReporter::RunReporter(std::vector<ConversionMessage>& messages) : messages_(messages) {
  // The context is this object's address, so it must stay in place until the destructor reinstalls
  // outer_.
  outer_ = install_reporter({this, show_message, progress, tracing, trace, ask_file_name, fatal_end});
}

RunReporter::~RunReporter() { install_reporter(outer_); }

void RunReporter::rename(std::string staged, std::string shown) {
  names_.emplace_back(std::move(staged), std::move(shown));
}

std::string RunReporter::shown(std::string_view text) const {
  std::string line(text);
  for (const auto& [staged, given] : names_) {
    // The search resumes behind the inserted text, so a given path that itself contains the staged
    // name is not replaced again.
    for (size_t at = line.find(staged); at != std::string::npos; at = line.find(staged, at + given.size()))
      line.replace(at, staged.size(), given);
  }
  return line;
}

void RunReporter::show_message(void* context, std::string_view text, MessageKind kind) {
  RunReporter& r = self(context);
  const std::string line = r.shown(text);
  // Recorded before forwarding, so the entry exists even if the outer reporter throws.
  r.messages_.push_back({kind, line});
  r.outer_.show_message(r.outer_.context, line, kind);
}

void RunReporter::progress(void* context, int code) { self(context).outer_.progress(self(context).outer_.context, code); }

bool RunReporter::tracing(void* context) { return self(context).outer_.tracing(self(context).outer_.context); }

void RunReporter::trace(void* context, std::string_view line) {
  self(context).outer_.trace(self(context).outer_.context, line);
}

FileNameAnswer RunReporter::ask_file_name(void* context, std::string& path, std::string_view prompt,
                                          std::string_view extension) {
  // Path and prompt pass through without renaming.
  return self(context).outer_.ask_file_name(self(context).outer_.context, path, prompt, extension);
}

void RunReporter::fatal_end(void* context, int exit_code) {
  self(context).outer_.fatal_end(self(context).outer_.context, exit_code);
}

} // namespace translator
