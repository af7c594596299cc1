// A reporter for tests of the translator's lower layers: it records every message, progress
// mark, trace line and file-name question instead of showing them, answers questions from a
// script, and can stop the code under test where a user would be waiting for a key.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "translator/core/reporter.h"

namespace translator::testing {

struct RecordedMessage {
  std::string text;
  MessageKind kind;
};

/// Thrown at a message while `stop_at_message` is set, as if the user never pressed a key.
struct MessageStop {
  std::string text;
};
/// Thrown at a trace line while `stop_at_trace` is set.
struct TraceStop {
  std::string line;
};
/// Thrown where the program would end after a fatal error.
struct FatalEnd {
  int exit_code;
};

/// Installed while it lives (one at a time); the reporter before it comes back afterwards.
class RecordingReporter {
public:
  RecordingReporter();
  ~RecordingReporter();
  RecordingReporter(const RecordingReporter&) = delete;
  RecordingReporter& operator=(const RecordingReporter&) = delete;

  std::vector<RecordedMessage> messages;
  std::vector<int> progress_codes;
  std::vector<std::string> traces;
  std::vector<std::string> proposals;                // the path each file-name question proposed
  std::vector<std::string> prompts;                  // and its prompt text
  std::deque<std::optional<std::string>> answers;    // next answers; nullopt or none left cancels
  bool stop_at_message = false;
  bool stop_at_trace = false;
  bool tracing = false;

  /// Text of the last message, "" when none was shown.
  std::string last_message() const;
  /// Number of error messages (each rang the bell).
  int bells() const;
  /// Forgets what was recorded so far.
  void clear();

private:
  Reporter previous_;
};

} // namespace translator::testing
