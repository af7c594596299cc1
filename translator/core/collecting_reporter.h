// The reporter of the programs and tests that have no screen to show a message on: it collects
// every message, progress mark, trace line and file-name question instead of showing them,
// answers questions from a script (none: cancelled), never waits for a key, and ends the
// current step with an exception where the screen would end the program. Tests can also stop
// the code under test where a user would be waiting for a key.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "translator/core/reporter.h"

namespace translator {

struct CollectedMessage {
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

/// Installed while it lives; the reporter before it comes back afterwards.
class CollectingReporter {
public:
  CollectingReporter();
  ~CollectingReporter();
  CollectingReporter(const CollectingReporter&) = delete;
  CollectingReporter& operator=(const CollectingReporter&) = delete;

  std::vector<CollectedMessage> messages;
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
  /// Forgets what was collected so far.
  void clear();

private:
  Reporter previous_;
};

} // namespace translator
