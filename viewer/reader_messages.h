// The viewer's reporter for the translator's readers: each message is kept as one line, with
// the staged DOS names of the files replaced by the paths the user gave, and the reader goes on
// as if a key had been pressed; nothing is ever asked; a fatal end ends the reader's step
// instead of the program.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "translator/core/reporter.h"

namespace viewer {

/// Installed while it lives; the reporter before it comes back afterwards.
class ReaderMessages {
public:
  ReaderMessages();
  ~ReaderMessages();
  ReaderMessages(const ReaderMessages&) = delete;
  ReaderMessages& operator=(const ReaderMessages&) = delete;

  /// From now on `staged` (a DOS path) is shown as `shown` in messages.
  void rename(std::string staged, std::string shown);
  /// Runs a reader's step; false when it returned false or ended in a fatal error.
  bool run(const std::function<bool()>& step);
  /// The messages so far, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  /// The messages joined by "; ", "" when there was none.
  std::string joined() const;

private:
  static void show_message(std::string_view text, translator::MessageKind kind);
  static void fatal_end(int exit_code);

  std::vector<std::pair<std::string, std::string>> names_;
  std::vector<std::string> messages_;
  translator::Reporter previous_;
};

} // namespace viewer
