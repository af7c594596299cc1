// The built program on a pseudo-terminal: whichever way it ends (each exit status, a signal,
// the terminal hanging up), the terminal is left as it was found: the normal screen back, the
// cursor shown, mouse reports off, and the line modes restored. A failed batch run's line on
// standard error comes after the terminal is restored, so it stays readable.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"
#include "platform/testing/pty_child.h"

namespace {

namespace fs = std::filesystem;

constexpr char enter_bytes[] = "\x1b[?1049h";
constexpr char leave_bytes[] = "\x1b[?1049l";
constexpr char main_screen_text[] = "to the Quillmax Integrated CAM System";

std::string read_host_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// shapexlat started in `dir` (drive C:) with the pseudo-terminal as standard input, output and
// error; the test reads what it sends and types to it.
struct ProgramOnPty : plat::testing::PtyChild {
  ProgramOnPty(const std::string& program, const std::string& dir, const std::vector<std::string>& args)
      : PtyChild([&] { return exec_program(program, dir, args); }) {}

  static int exec_program(const std::string& program, const std::string& dir, const std::vector<std::string>& args) {
    dup2(1, 2);
    if (chdir(dir.c_str()) != 0) return 120;
    if (setenv("DOS_DRIVES", ("C=" + dir).c_str(), 1) != 0) return 120;
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return 121;
  }
};

class TerminalExit : public ::testing::Test {
protected:
  std::string program;
  std::string examples;
  std::string work_dir;
  void SetUp() override {
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(bin, nullptr) << "PROJECT_BIN_DIR is set by the test registration";
    ASSERT_NE(source, nullptr);
    program = std::string(bin) + "/shapexlat";
    examples = std::string(source) + "/examples";
    work_dir = plat::testing::make_temp_dir();
    fs::create_directories(work_dir + "/DRAW");
    fs::create_directories(work_dir + "/SHAPES");
    fs::copy_file(examples + "/plate.cam", work_dir + "/DRAW/plate.cam");
    fs::copy_file(examples + "/mill.jsf", work_dir + "/SHAPES/mill.jsf");
    fs::copy_file(examples + "/plate2d.csu", work_dir + "/dsKALDEX.csu");
    std::ofstream(work_dir + "/campath.su") << "C:\\DRAW\\plate.cam\r\n";
    std::ofstream(work_dir + "/defpath.su") << "C:\\SHAPES\\plate\r\n";
  }
  void TearDown() override { fs::remove_all(work_dir); }
};

#define REQUIRE_PTY(p) \
  if (!(p).started()) GTEST_SKIP() << "no pseudo-terminal available"

// After the program ended: if it took the terminal over (a batch run that ends before it
// draws anything leaves it alone), it left full-screen mode last of all; the line modes are back.
void expect_restored(ProgramOnPty& p, const std::string& what, bool drawn) {
  if (drawn) {
    EXPECT_TRUE(p.read_until(leave_bytes)) << what;
    const size_t entered = p.seen.rfind(enter_bytes);
    ASSERT_NE(entered, std::string::npos) << what << ": it drew on the terminal";
    EXPECT_NE(p.seen.find(leave_bytes, entered), std::string::npos) << what;
    EXPECT_NE(p.seen.find("\x1b[?1003l", entered), std::string::npos) << what;
    EXPECT_NE(p.seen.find("\x1b[?25h", entered), std::string::npos) << what;
  } else {
    p.read_until("\n");
    EXPECT_EQ(p.seen.find(enter_bytes), std::string::npos) << what;
  }
  // The modes are set back right after the bytes are sent: give the program a moment.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!p.cooked() && std::chrono::steady_clock::now() < deadline) usleep(1000);
  EXPECT_TRUE(p.cooked()) << what;
}

TEST_F(TerminalExit, EveryExitStatusRestoresTheTerminal) {
  std::ofstream(work_dir + "/tokaldex.bat") << "rem the To CAD chain\r\n";
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* keys;
    int status;
    bool drawn;
  } cases[] = {
      {"Leave from the main menu", {}, "l", 0, true},
      {"a batch run that did its job", {"-A", "-Splate.cam", "-Dplate", "-Jmill"}, "", 1, true},
      {"a batch run that failed", {"-A", "-Splate.cam", "-Dplate", "-Jnone"}, "", 2, false},
      {"a batch run that failed after drawing", {"-A", "-Splate.cam", "-D..\\NODIR\\plate", "-Jmill"}, "", 2, true},
      {"a refused batch run", {"-B", "-Splate"}, "", 2, false},
  };
  for (const auto& c : cases) {
    ProgramOnPty p(program, work_dir, c.args);
    REQUIRE_PTY(p);
    if (*c.keys) {
      ASSERT_TRUE(p.read_until(main_screen_text)) << c.what;
      p.type(c.keys);
    }
    expect_restored(p, c.what, c.drawn);
    const int status = p.wait_status();
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.what;
    if (c.status == 2) {
      // The reason comes after the terminal was put back.
      const size_t left = c.drawn ? p.seen.rfind(leave_bytes) : 0;
      p.read_until("shapexlat: ", left);
      EXPECT_NE(p.seen.find("shapexlat: ", left), std::string::npos) << c.what;
    }
  }

  // The To CAD chain: camchain.bat is written and the program ends with 3.
  std::string settings = read_host_file(examples + "/plate2d.csu");
  std::istringstream in(settings);
  std::string out, line;
  for (int n = 1; std::getline(in, line); ++n) out += (n == 24 ? std::string("1\r") : line) + "\n";
  std::ofstream(work_dir + "/dsKALDEX.csu", std::ios::binary) << out;
  ProgramOnPty chain(program, work_dir, {"-B", "-Splate", "-Dback.cam"});
  expect_restored(chain, "the chain", true);
  const int status = chain.wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_TRUE(fs::exists(work_dir + "/camchain.bat"));
}

TEST_F(TerminalExit, SignalsAndAHangUpRestoreTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    ProgramOnPty p(program, work_dir, {});
    REQUIRE_PTY(p);
    ASSERT_TRUE(p.read_until(main_screen_text)) << "signal " << sig;
    kill(p.pid, sig);
    expect_restored(p, "signal " + std::to_string(sig), true);
    const int status = p.wait_status();
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
  }
  // The terminal goes away while the program waits for a key: it ends instead of waiting on.
  ProgramOnPty p(program, work_dir, {});
  REQUIRE_PTY(p);
  ASSERT_TRUE(p.read_until(main_screen_text));
  close(p.master);
  p.master = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(p.pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) usleep(10000);
  ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the program went on waiting";
  p.pid = -1;
  EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));
}

} // namespace
