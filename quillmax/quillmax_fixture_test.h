// Shared by quillmax's tests: the viewer's test support (scratch folder, files read whole, the
// programs' folder), files written with their folders, and the quillmax program (or any
// command) run as a process with its output kept in the scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "viewer/viewer_fixture_test.h"

namespace quillmax::testing {

using viewer::testing::bin_dir;
using viewer::testing::ProgramRun;
using viewer::testing::read_text;
using viewer::testing::Scratch;
using viewer::testing::source_dir;

inline void write_text(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  viewer::testing::write_text(path, text);
}

inline std::string example(const std::string& name) { return source_dir() + "/examples/" + name; }

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command with its standard input empty and its output kept in `scratch`.
inline ProgramRun run_command(const std::string& command, const Scratch& scratch) {
  const std::string out = scratch.path(".out"), err = scratch.path(".err"), in = scratch.path(".in");
  write_text(in, "");
  const std::string line = "(" + command + ") < " + quoted(in) + " > " + quoted(out) + " 2> " + quoted(err);
  const int raw = std::system(line.c_str());
  ProgramRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = read_text(out);
  r.err = read_text(err);
  return r;
}

inline std::string quillmax_path() { return bin_dir() + "/quillmax"; }

inline ProgramRun run_quillmax(const std::vector<std::string>& args, const Scratch& scratch) {
  std::string command = quoted(quillmax_path());
  for (const std::string& a : args) command += " " + quoted(a);
  return run_command(command, scratch);
}

} // namespace quillmax::testing
