// How the lower layers of the translator reach the user. The readers, writers, the element store
// and the geometry steps never draw and never end the program: they call the functions below,
// and the program installs the reporter that shows, asks and ends as its screen does. Tests and
// the programs without a screen install the collecting one (collecting_reporter.h).
#pragma once

#include <string>
#include <string_view>

namespace translator {

/// What a message is: errors ring the bell before they are shown, notices do not.
enum class MessageKind { notice, error };

/// The user's answer to a file-name question.
enum class FileNameAnswer { given, cancelled };

/// The functions a program installs, each called with the reporter's `context`. Every
/// function must be set; the context is the implementation's own (null when it needs none).
struct Reporter {
  void* context;
  void (*show_message)(void* context, std::string_view text, MessageKind kind); // message row, waits for a key
  void (*progress)(void* context, int code);          // 0 starts "Working....", others mark a step
  bool (*tracing)(void* context);                     // trace lines are wanted
  void (*trace)(void* context, std::string_view line); // shows one trace line, waits
  FileNameAnswer (*ask_file_name)(void* context, std::string& path, std::string_view prompt,
                                  std::string_view extension); // path: proposal in, answer out
  void (*fatal_end)(void* context, int exit_code);    // ends the program, or the run (collecting reporter)
};

/// Installs a reporter; later reports go to it. Returns the one it replaces.
Reporter install_reporter(const Reporter& reporter);

/// Shows an error (the bell first) and waits for a key.
void report_error(std::string_view text);
/// Shows a notice (no bell) and waits for a key.
void report_notice(std::string_view text);
/// Marks a step on the progress line; code 0 starts it.
void report_progress(int code);
/// Formats and shows a trace line when tracing is on.
void report_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Asks for a file name with the given prompt text and default extension.
FileNameAnswer report_ask_file_name(std::string& path, std::string_view prompt, std::string_view extension);
/// Ends the program after a fatal error.
[[noreturn]] void report_fatal_end(int exit_code);

} // namespace translator
