// Shared by quillmax's tests: a scratch folder, files read and written whole, and the quillmax
// program (or any command) run as a process with its output kept in the scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/fake_machine.h"

namespace quillmax::testing {

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_text(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string source_dir() {
  const char* dir = std::getenv("PROJECT_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

inline std::string bin_dir() {
  const char* dir = std::getenv("PROJECT_BIN_DIR");
  return dir != nullptr ? dir : ".";
}

inline std::string example(const std::string& name) { return source_dir() + "/examples/" + name; }

// A scratch folder, removed at the end of the test.
struct Scratch {
  std::string dir = plat::testing::make_temp_dir();
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
};

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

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
