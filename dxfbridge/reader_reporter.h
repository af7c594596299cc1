// The reporter the bridge installs while the translator's KALDEX reader runs: there is no
// screen to show a message on and no key to wait for, so every message is kept as a line for
// standard error, and a fatal end stops the read instead of the program.
#pragma once

#include <string>
#include <vector>

namespace dxfbridge {

/// Thrown where the reader would end the program after a fatal error.
struct ReaderFatalEnd {
  int exit_code;
};

/// Installed while it lives; the reporter before it comes back afterwards.
class ReaderReporter {
public:
  ReaderReporter();
  ~ReaderReporter();
  ReaderReporter(const ReaderReporter&) = delete;
  ReaderReporter& operator=(const ReaderReporter&) = delete;
  /// The messages shown so far, in order.
  const std::vector<std::string>& messages() const;
};

} // namespace dxfbridge
