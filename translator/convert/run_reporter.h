// The reporter of one conversion run: every report goes on to the reporter the program
// installed, and each message is collected for the run's result as well. Files staged on a
// private drive are shown by the names the job gave them, in both.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translator/convert/conversion.h"
#include "translator/core/reporter.h"

namespace translator {

/// Installed while it lives; the reporter before it comes back afterwards.
class RunReporter {
public:
  explicit RunReporter(std::vector<ConversionMessage>& messages);
  ~RunReporter();
  RunReporter(const RunReporter&) = delete;
  RunReporter& operator=(const RunReporter&) = delete;

  /// From now on the DOS path `staged` is shown as `shown`.
  void rename(std::string staged, std::string shown);
  /// `text` with the staged names replaced.
  std::string shown(std::string_view text) const;

private:
  static void show_message(void* context, std::string_view text, MessageKind kind);
  static void progress(void* context, int code);
  static bool tracing(void* context);
  static void trace(void* context, std::string_view line);
  static FileNameAnswer ask_file_name(void* context, std::string& path, std::string_view prompt,
                                      std::string_view extension);
  static void fatal_end(void* context, int exit_code);

  std::vector<ConversionMessage>& messages_;
  std::vector<std::pair<std::string, std::string>> names_;
  Reporter outer_;
};

} // namespace translator
