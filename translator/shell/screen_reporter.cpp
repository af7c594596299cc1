/*
 * Connects the lower layers' reporter to the screen. Installing it hands over a set of callbacks,
 * and each forwards to a prompt, progress, trace or shutdown function. Message and question
 * callbacks return only after the user has reacted, so the reporting code is held up until then.
 */
#include "translator/shell/screen_reporter.h"

#include <string>
#include <string_view>

#include "translator/core/reporter.h"
#include "translator/shell/file_prompt.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

constexpr int question_row = 2; // file-name questions of the lower layers, at column 0

void show_on_status_row(void*, std::string_view text, MessageKind kind) {
  if (kind == MessageKind::error) bell();
  press_any_key(text, status_row);
}

void progress_mark(void*, int code) { progress(code); }

bool trace_wanted(void*) { return debug_trace; }

void trace_shown(void*, std::string_view line) { trace_line(line); }

// The views need not end in a zero byte, but the prompt takes C strings, hence the copies. The
// result is a set of flags, of which only the cancelled bit decides the answer.
FileNameAnswer ask_with_prompt(void*, std::string& path, std::string_view prompt, std::string_view extension) {
  const std::string prompt_text(prompt);
  const std::string default_extension(extension);
  const int result = prompt_file_name(question_row, 0, path, prompt_text.c_str(), default_extension.c_str(),
                                      prompt_force_extension | prompt_wide_field);
  return (result & prompt_cancelled) != 0 ? FileNameAnswer::cancelled : FileNameAnswer::given;
}

void end_program(void*, int exit_code) { screen_shutdown(exit_code); }

} // namespace

void install_screen_reporter() {
  // The entries are matched by position, so their order must follow the reporter's declaration.
  // The callbacks ignore their context argument, so a null one is enough.
  install_reporter({nullptr, show_on_status_row, progress_mark, trace_wanted, trace_shown, ask_with_prompt, end_program});
}

} // namespace translator
