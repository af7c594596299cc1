// The machine tests build: memory-only screen, scripted keys and mouse, a test clock, a fresh
// temporary folder as drive C: (current directory its root). Constructing it installs it as the
// machine of the process; destroying it uninstalls it and removes its folders.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace plat::testing {

/// Thrown by the fake machine when a key is wanted after the scripted input has ended.
struct InputEnded {};

struct FakeMachine {
  Machine m;
  std::string drive_c;                 // host folder of drive C:

  FakeMachine();
  ~FakeMachine();
  FakeMachine(const FakeMachine&) = delete;
  FakeMachine& operator=(const FakeMachine&) = delete;

  /// Maps another drive letter to a fresh temporary folder and returns that folder.
  std::string map_drive(char letter);
  /// Queues raw key bytes (terminal encoding, e.g. "\x1b[A" for Up); `end` declares the input
  /// ended after them, so a further key read throws InputEnded.
  void type(const std::string& bytes, bool end = true);
  /// Writes or reads a host file relative to drive C:'s folder (binary, exact bytes).
  void put_file(const std::string& relative, const std::string& bytes);
  std::string get_file(const std::string& relative) const;
  bool has_file(const std::string& relative) const;

  /// Row `row` of the screen as text (code page 437 bytes, 80 characters).
  std::string row(int row) const;
  /// Attribute of one cell.
  int attr(int row, int col) const;
  /// The whole screen, one line per row with trailing blanks removed (for readable diffs).
  std::string screen() const;
};

/// A fresh empty temporary host folder (removed by the caller, or left for the OS).
std::string make_temp_dir();

} // namespace plat::testing
