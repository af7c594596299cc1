// Runs the built programs (build/bin/zorsetup, build/bin/mkkernel) on a temporary drive C:.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/le_bytes.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/testing/fake_machine.h"

namespace kernelsetup {
namespace {

namespace fs = std::filesystem;

// Inside single quotes the shell takes every character literally, so the backslashes of DOS paths
// arrive unchanged. A quote in the word closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// rc stays -1 when the pipe cannot be opened or the command does not exit normally. out holds
// standard output alone, as the command does not redirect standard error.
struct Process {
  int rc = -1;
  std::string out;
};

// Runs `program` with DOS_DRIVES mapping C: to the test machine's drive, `keys` on standard input.
Process run_program(plat::testing::FakeMachine& fm, const std::string& program,
                    const std::vector<std::string>& words, const std::string& keys = "") {
  // The keys lie beside the drive folder, not in it, so the program cannot meet them on C:. For a
  // drive /tmp/abc the path is /tmp/abc/../abc.keys.
  std::string keys_file = fm.drive_c + "/../" + fs::path(fm.drive_c).filename().string() + ".keys";
  // The unnamed stream is destroyed at the end of this statement, so the keys are flushed and
  // closed before the shell opens the file. With no keys the file is empty and the program reads
  // end of input at once.
  std::ofstream(keys_file, std::ios::binary) << keys;
  std::string command = "DOS_DRIVES=" + shell_quoted("C=" + fm.drive_c) + " " + shell_quoted(program);
  for (const std::string& w : words) command += " " + shell_quoted(w);
  command += " <" + shell_quoted(keys_file);
  Process p;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return p;
  char buffer[4096];
  // The output is read to its end before pclose; a program that filled the pipe with nobody
  // reading would never finish.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) p.out.append(buffer, n);
  int status = pclose(pipe);
  p.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove(keys_file);
  return p;
}

// An empty result means the variable is not set, which SetUp takes as the signal to skip the test.
std::string bin_dir() {
  const char* dir = std::getenv("PROJECT_BIN_DIR");
  return dir ? dir : "";
}

// Keeps the line's own newline: for "a\nb\n" the final newline is passed over, the search from
// index 2 finds the one at index 1, and "b\n" is returned. Empty output gives an empty string.
std::string last_line(const std::string& out) {
  size_t end = out.size() && out.back() == '\n' ? out.size() - 1 : out.size();
  size_t start = out.rfind('\n', end ? end - 1 : 0);
  return out.substr(start == std::string::npos ? 0 : start + 1);
}

// GoogleTest builds a new fixture object for each test, so files put on the drive by one test are
// not there in the next.
class ZorsetupBinary : public ::testing::Test {
protected:
  void SetUp() override {
    if (bin_dir().empty()) GTEST_SKIP() << "PROJECT_BIN_DIR not set";
  }
  Process zorsetup(const std::vector<std::string>& words, const std::string& keys = "") {
    return run_program(fm, bin_dir() + "/zorsetup", words, keys);
  }
  plat::testing::FakeMachine fm;
};

// A kernel image is lead bytes, the marker, then the block. The offsets hold for images made with
// the default KernelImage, not for one whose lead was changed.
size_t at(size_t field) { return KernelImage{}.lead + param_marker_size + field; }

TEST_F(ZorsetupBinary, CommandLineRunsUpdateOnlyTheChangedFields) {
  const std::string original = kernel_image(KernelImage{}, sample_block(true));
  fm.put_file("ZORAKVM.EXE", original);
  // Mixes the accepted spellings: name and value joined by "=", as two words, and with "=" as a
  // word by itself, in upper and lower case.
  Process p = zorsetup({"k=C:\\ZORAKVM.EXE", "KILOS=2048", "lowreserve", "100", "HIGHKERNEL", "=", "yes",
                        "SWAPFILE=D:\\PAGE.SWP"});
  EXPECT_EQ(p.rc, 0) << p.out;
  EXPECT_EQ(last_line(p.out), "zorsetup: kernel file C:\\ZORAKVM.EXE updated\n");
  std::string expected = original;
  // The amount is stored in bytes, low byte first: 2048 KB is 0x00200000, so byte 2 is 0x20.
  // Patching this one byte relies on the other three being zero in the sample block.
  expected[at(off_amount_bytes + 2)] = 0x20; // 2048 KB
  expected[at(off_lowreserve)] = 100;
  expected[at(off_highkernel)] = 1;
  // The path has 11 characters; the explicit length of 12 keeps the terminating zero, which
  // building the string from the literal alone would drop.
  expected.replace(at(off_swapfile), 12, std::string("D:\\PAGE.SWP\0", 12));
  EXPECT_EQ(fm.get_file("ZORAKVM.EXE"), expected);

  p = zorsetup({"-kernel", "c:\\zorakvm.exe", "/MEGS=3"});
  EXPECT_EQ(p.rc, 0) << p.out;
  EXPECT_EQ(last_line(p.out), "zorsetup: kernel file c:\\zorakvm.exe updated\n");
  // MEGS writes the same field as KILOS: 3 MB is 0x00300000. expected still carries the first
  // run's changes, so this run must keep them.
  expected[at(off_amount_bytes + 2)] = 0x30;
  EXPECT_EQ(fm.get_file("ZORAKVM.EXE"), expected);
}

// A refused setting ends with status 2 and its message on a line of its own; the help display
// ends with 0. Neither writes the kernel.
TEST_F(ZorsetupBinary, FailingRunsLeaveTheKernelByteForByte) {
  const std::string plain = kernel_image(KernelImage{}, sample_block(false));
  fm.put_file("ZORAK.EXE", plain);
  fm.put_file("NOMARK.EXE", std::string(3000, 'x'));
  // In the second row a setting that draws no message stands before the refused one, so a write
  // made setting by setting would show in the file comparison.
  struct Case {
    std::vector<std::string> words;
    int rc;
    std::string last;
  } cases[] = {
      {{"KILOS=100"}, 2, "Error: the minimum value allowed for KILOS is 256\n"},
      {{"LOWALLOCATE=5", "XYZ=1"}, 2, "zorsetup: No Match for Keyword: XYZ\n"},
      {{"SWAPSIZE=4096"}, 2, "Error: SWAPSIZE is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"STARTKILO=512"}, 2, "Error: the minimum value allowed for STARTKILO is 1024\n"},
      {{"DEBUG=fffg"}, 2, "         expecting a hexadecimal number (without \"0x\")\n"},
      {{"L=5"}, 2, "         LOWRESERVE\n"},
      {{"KILOS"}, 2, "zorsetup: No Argument for Keyword: KILOS\n"},
      // Below the yes/no minimum: refused without a message of its own.
      {{"HIGHKERNEL=ffff"}, 2, "zorsetup: keep a copy of the kernel file before you change its parameters\n"},
      {{"HELP"}, 0, "Undocumented parameters are for internal use only and should not be changed.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"k=C:\\ZORAK.EXE"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    // ZORAK.EXE is put on the drive once, before the loop, so a case that changed it would fail
    // the later cases too.
    Process p = zorsetup(words);
    EXPECT_EQ(p.rc, c.rc) << c.words[0];
    EXPECT_EQ(last_line(p.out), c.last) << c.words[0];
    EXPECT_EQ(p.out.find("updated"), std::string::npos) << c.words[0];
    EXPECT_EQ(fm.get_file("ZORAK.EXE"), plain) << c.words[0];
  }
  Process p = zorsetup({"k=C:\\NOMARK.EXE", "KILOS=2048"});
  EXPECT_EQ(p.rc, 1);
  EXPECT_EQ(last_line(p.out), "zorsetup: cannot find parameter block\n");
  EXPECT_EQ(fm.get_file("NOMARK.EXE"), std::string(3000, 'x'));
  p = zorsetup({"k=C:\\NONE.EXE", "KILOS=2048"});
  EXPECT_EQ(p.rc, 1);
  EXPECT_EQ(last_line(p.out), "zorsetup: cannot find kernel file: C:\\NONE.EXE\n");
}

// The program copied into a folder of its own, with the default kernel beside it, runs the
// editor on keys from standard input.
TEST_F(ZorsetupBinary, EditorOnTheDefaultKernelBesideTheProgram) {
  fs::create_directories(fm.drive_c + "/BIN");
  const std::string program = fm.drive_c + "/BIN/zorsetup";
  // copy_file carries the permission bits over, so the copy can be executed.
  fs::copy_file(bin_dir() + "/zorsetup", program);
  const std::string vm = kernel_image(KernelImage{}, sample_block(true));
  fm.put_file("BIN/zorakvm.exe", vm);

  Process p = run_program(fm, program, {}, "\x1b[C\x1b[21~"); // Right on HIGHKERNEL, F10
  EXPECT_EQ(p.rc, 0) << p.out;
  // The message has the default name in upper case, while the host file is found in lower case and
  // keeps its name.
  EXPECT_EQ(last_line(p.out), "zorsetup: kernel file ZORAKVM.EXE updated\n");
  std::string expected = vm;
  expected[at(off_highkernel)] = 1;
  EXPECT_EQ(fm.get_file("BIN/zorakvm.exe"), expected);

  // The last \x1b has nothing after it, so it must be taken as the Esc key and not as the start of
  // an arrow sequence.
  p = run_program(fm, program, {}, "\x1b[B\x1b[C\x1b"); // KILOS up a step, Esc
  EXPECT_EQ(p.rc, 0);
  EXPECT_EQ(last_line(p.out), "zorsetup: exited without saving\n");
  EXPECT_EQ(fm.get_file("BIN/zorakvm.exe"), expected);
}

TEST_F(ZorsetupBinary, MkkernelWritesTheFixtureKernel) {
  Process p = run_program(fm, bin_dir() + "/mkkernel", {"--vm", "--kilos", "2048", "--lead", "250", "C:\\MK.EXE"});
  EXPECT_EQ(p.rc, 0) << p.out;
  Block block = sample_block(true);
  plat::put_u32le(&block[off_amount_bytes], 2048 * 1024);
  KernelImage image;
  image.lead = 250; // marker across the first 256-byte boundary
  // The tool and the library function must produce the same bytes from the same settings.
  EXPECT_EQ(fm.get_file("MK.EXE"), kernel_image(image, block));

  p = zorsetup({"k=C:\\MK.EXE", "HELP"});
  // HELP shows the value read from the file, so this also checks that the marker is found where it
  // crosses the boundary.
  EXPECT_NE(p.out.find("\tKILOS             2048\t\t"), std::string::npos) << p.out;
}

} // namespace
} // namespace kernelsetup
