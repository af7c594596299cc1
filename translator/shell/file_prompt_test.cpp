/*
 * Drives the file-name prompt with scripted keys on a fake machine and checks the returned path,
 * the screen and the files on its drive C. When the keys run out while the prompt still wants one,
 * a hook saves the screen and throws, which is how a test sees a prompt that has not returned.
 * Tests that expect a refusal or look at the display therefore expect that exception.
 */
#include "translator/shell/file_prompt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

constexpr int driver_flags = prompt_force_extension | prompt_wide_field;

class FilePrompt : public ::testing::Test {
protected:
  FakeMachine fm;
  std::string screen_at_key; // the screen when a key was wanted after the scripted ones

  // Resets the global screen and bell settings, which outlive a single test, and loads the message
  // texts the prompt shows. The program directory has to be set before the messages are loaded,
  // and SHAPES must exist or the entries below would be refused.
  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    silent_bell = -1;
    mouse_init(false);
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    fm.m.program_dir = bin;
    ASSERT_EQ(load_messages(), 0);
    std::filesystem::create_directories(fm.drive_c + "/SHAPES");
    fm.m.on_input_end = [this] {
      // The screen is saved before the throw, because the exception leaves the prompt's loop.
      screen_at_key = fm.screen();
      throw InputEnded{};
    };
  }
  // Runs the prompt with the keys; the result, and the path in `path`.
  int prompt(const std::string& keys, std::string& path, int flags = driver_flags) {
    fm.type(keys);
    return prompt_file_name(2, 0, path, "Enter destination Shape file:", ".sh2", flags);
  }
  std::string row_at_key(int row) const {
    size_t start = 0;
    // Each pass moves start behind one more line break, so after `row` passes it is at the first
    // character of that row.
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
};

TEST_F(FilePrompt, TypingReplacesTheNameAfterTheDirectoryAndTheExtensionIsForced) {
  // In the last case two backspaces remove "AB" and the third removes the backslash, so Q joins
  // the directory name. In the Del case "C:\" is deleted and the rest is completed from the
  // current directory.
  const struct {
    const char* keys;
    const char* result;
  } cases[] = {
      {"NEW\r", "C:\\SHAPES\\NEW.sh2"},
      {"new.xyz\r", "C:\\SHAPES\\new.sh2"},
      {"\r", "C:\\SHAPES\\PART7.sh2"},
      {"\x1b[FB\r", "C:\\SHAPES\\PART7B.sh2"},                  // End, then typing appends
      {"\x1b[H\x1b[3~\x1b[3~\x1b[3~\r", "C:\\SHAPES\\PART7.sh2"}, // Del: a relative path is completed
      {"AB\x7f\x7f\x7fQ\r", "C:\\SHAPESQ.sh2"},                  // Backspace past the typed text
  };
  for (const auto& c : cases) {
    // Set afresh for each case, since an accepted entry is written back to it.
    std::string path = "C:\\SHAPES\\PART7";
    EXPECT_EQ(prompt(c.keys, path), 0) << c.keys;
    EXPECT_EQ(path, c.result) << c.keys;
  }
}

TEST_F(FilePrompt, EscCancelsAndLeavesThePath) {
  std::string path = "C:\\SHAPES\\PART7";
  // The typed XYZ changes only the prompt's working copy.
  EXPECT_EQ(prompt("XYZ\x1b", path), prompt_cancelled);
  EXPECT_EQ(path, "C:\\SHAPES\\PART7");
}

TEST_F(FilePrompt, ShowsThePromptTheFieldAndTheHelpLine) {
  std::string path = "C:\\SHAPES\\PART7";
  EXPECT_THROW(prompt("", path), InputEnded);
  EXPECT_EQ(row_at_key(2), "Enter destination Shape file:    C:\\SHAPES\\PART7");
  EXPECT_EQ(row_at_key(3).substr(0, 40), "Enter the file name and press Enter.  F1");

  // A path longer than the window scrolls; "<" marks text off to the left.
  std::string long_path = "C:\\SHAPES\\" + std::string(40, 'A') + "\\";
  EXPECT_THROW(prompt("", long_path), InputEnded);
  // The prompt text has 29 characters, which puts the marker in column 32 and the text in 33. The
  // E is the eighth character of the path, so seven have scrolled off.
  EXPECT_EQ(row_at_key(2).substr(32, 2), "<E");
}

TEST_F(FilePrompt, RefusedEntriesComeBackWithTheirMessage) {
  std::filesystem::create_directories(fm.drive_c + "/SHAPES/SUB");
  // SUB runs without the forced extension, which would turn it into the unused name SUB.sh2; as a
  // directory it becomes a wildcard path and is refused. The typed "*" is refused as a wildcard
  // too.
  const struct {
    const char* path;
    const char* keys;
    int flags;
    const char* message;
  } cases[] = {
      {"Q:\\X", "\r", driver_flags, "Drive not valid or not ready"},
      {"C:\\SHAPES\\PART7", "NODIR\\X\r", driver_flags, "File or path not found"},
      {"C:\\SHAPES\\SUB", "\r", prompt_wide_field, "This file name cannot be used"}, // a directory
      {"C:\\SHAPES\\PART7", "*\r", driver_flags, "This file name cannot be used"},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    // The machine's bell count runs on across the cases, so only the difference belongs to this
    // one.
    const int bells = fm.m.bell_count;
    fm.type(c.keys);
    EXPECT_THROW(prompt_file_name(2, 0, path, "Enter destination Shape file:", ".sh2", c.flags), InputEnded)
        << c.keys;
    EXPECT_NE(row_at_key(3).find(c.message), std::string::npos) << c.path << ": " << row_at_key(3);
    EXPECT_EQ(fm.m.bell_count - bells, 1) << c.path;
    // The caller's path is written on acceptance only, so a refused entry leaves it alone.
    EXPECT_EQ(path, c.path);
  }
  // The completed entry stays in the field.
  EXPECT_NE(row_at_key(2).find("C:\\SHAPES\\*.sh2"), std::string::npos);
}

TEST_F(FilePrompt, TheNewFileIsNotLeftBehindByTheCreationTest) {
  std::string path = "C:\\SHAPES\\PART7";
  EXPECT_EQ(prompt("\r", path), 0);
  EXPECT_FALSE(fm.has_file("SHAPES/PART7.sh2"));
  // An existing file is taken as it is.
  fm.put_file("SHAPES/OLD.SH2", "old");
  // The directory search finds OLD.SH2 despite the lower-case extension, so the creation test,
  // which deletes its file, is not run.
  EXPECT_EQ(prompt("OLD\r", path), 0);
  EXPECT_EQ(fm.get_file("SHAPES/OLD.SH2"), "old");
}

} // namespace
} // namespace translator
