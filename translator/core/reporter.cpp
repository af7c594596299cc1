/*
 * Sends every report to the one reporter in `installed`, along with that reporter's own context.
 * The quiet defaults fill every function pointer, so code may report before a program installs
 * anything. Installing swaps the whole record and hands back the old one, which a temporary
 * reporter needs to restore it.
 */
#include "translator/core/reporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace translator {
namespace {

// Until a program installs its own, reports go nowhere and questions are cancelled.
void quiet_message(void*, std::string_view, MessageKind) {}
void quiet_progress(void*, int) {}
bool quiet_tracing(void*) { return false; }
void quiet_trace(void*, std::string_view) {}
FileNameAnswer quiet_ask(void*, std::string&, std::string_view, std::string_view) { return FileNameAnswer::cancelled; }
void quiet_fatal_end(void*, int) {}

Reporter installed{nullptr, quiet_message, quiet_progress, quiet_tracing, quiet_trace, quiet_ask, quiet_fatal_end};

constexpr size_t trace_line_size = 256;

} // namespace

Reporter install_reporter(const Reporter& reporter) {
  const Reporter previous = installed;
  installed = reporter;
  return previous;
}

void report_error(std::string_view text) { installed.show_message(installed.context, text, MessageKind::error); }

void report_notice(std::string_view text) { installed.show_message(installed.context, text, MessageKind::notice); }

void report_progress(int code) { installed.progress(installed.context, code); }

void report_trace(const char* format, ...) {
  // Asked before formatting, so an unwanted trace line costs no more than this call.
  if (!installed.tracing(installed.context)) return;
  char line[trace_line_size];
  va_list args;
  va_start(args, format);
  // Text beyond 255 characters is cut, as vsnprintf keeps the last byte for the NUL.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  installed.trace(installed.context, line);
}

FileNameAnswer report_ask_file_name(std::string& path, std::string_view prompt, std::string_view extension) {
  return installed.ask_file_name(installed.context, path, prompt, extension);
}

void report_fatal_end(int exit_code) {
  // This may also leave by an exception, as with the collecting reporter. The quiet default
  // returns and so reaches the abort.
  installed.fatal_end(installed.context, exit_code);
  // A reporter whose fatal end returns leaves no state to go on with.
  std::abort();
}

} // namespace translator
