// ioauxhost end to end: it loads the module from beside itself and runs the calls it is given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "helpermodule/testing/loaded_module.h"

namespace {

struct HostRun {
  int status = -1;
  std::string output; // standard output and standard error
};

// Runs ioauxhost from `folder`.
HostRun run_host_in(const std::string& folder, const std::string& arguments) {
  HostRun run;
  const std::string host = std::filesystem::absolute(ioaux::testing::bin_dir()) / "ioauxhost";
  const std::string command = "cd '" + folder + "' && '" + host + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

HostRun run_host(const std::string& arguments) { return run_host_in(".", arguments); }

TEST(IoauxHost, WritesAStringAndPrintsResultsAndScreen) {
  const HostRun run = run_host("--screen 3 0x70 10 5 AB 9");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string expected_start =
      "service 3: word1 = 0\n"
      "service 9: word1 = 65535 (refused)\n";
  EXPECT_EQ(run.output.substr(0, expected_start.size()), expected_start);
  const std::string blank(80, ' ');
  const std::string screen = blank + "\n" + blank + "\n" + blank + "\n" + blank + "\n" + blank +
                             "\n" + std::string(10, ' ') + "AB" + std::string(68, ' ') + "\n";
  EXPECT_EQ(run.output.substr(expected_start.size(), screen.size()), screen);
}

TEST(IoauxHost, DrivesASimulatedMouse) {
  const HostRun run = run_host("--mouse 6 7 7 3 4 8 3 4 8 2 4");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "service 6: word1 = 1\n"
            "service 7: word1 = 0\n"
            "service 8: word1 = 0, status = 00h, column = 3, row = 4\n"
            "service 8: word1 = 0, status = 80h, column = 3, row = 4\n");
}

TEST(IoauxHost, TheSimulatedMouseRestsAtTheCentre) {
  const HostRun run = run_host("--mouse 8 40 12");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "service 8: word1 = 0, status = 00h, column = 40, row = 12\n");
}

TEST(IoauxHost, WithoutMouseTheInitialisationAnswersZero) {
  const HostRun run = run_host("6 0 2 -5");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "service 6: word1 = 0\nservice 2: word1 = 0\n");
}

TEST(IoauxHost, RefusesBadCommandLines) {
  for (const char* arguments : {"", "3 0x70 10", "2 ten", "2 70000", "--colour 2 0", "x"}) {
    const HostRun run = run_host(arguments);
    EXPECT_EQ(run.status, 2) << "arguments: " << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: ioauxhost"), std::string::npos) << arguments;
  }
}

TEST(IoauxHost, HelpExplainsEveryOptionAndCall) {
  const HostRun run = run_host("--help");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* item : {"MODULE", "--screen", "--mouse", "--help", "0 INSTALL", "2 UNITS",
                           "3 ATTR COLUMN ROW TEXT", "\n  4 ", "\n  5 ", "6 STYLE", "7 COLUMN ROW",
                           "8 COLUMN ROW", "Exit status"}) {
    EXPECT_NE(run.output.find(item), std::string::npos) << "not explained: " << item;
  }
  // The short usage of a refused command line says what the two options do.
  const HostRun refused = run_host("");
  EXPECT_NE(refused.output.find("--screen  print the text screen"), std::string::npos);
  EXPECT_NE(refused.output.find("--mouse   give the module a simulated mouse"), std::string::npos);
}

TEST(IoauxHost, LoadsAModuleNamedInTheCurrentFolder) {
  const HostRun run = run_host_in(ioaux::testing::bin_dir(), "ioaux.so 4");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "service 4: word1 = 0\n");
}

TEST(IoauxHost, ReportsAModuleItCannotLoad) {
  const HostRun run = run_host("/nonexistent/ioaux.so 4");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot load /nonexistent/ioaux.so"), std::string::npos) << run.output;
}

} // namespace
