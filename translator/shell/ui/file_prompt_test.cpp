#include "translator/shell/ui/file_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "translator/shell/ui/prompt_test_support.h"

namespace translator {
namespace {

using plat::testing::InputEnded;
using namespace translator::testing;

constexpr int driver_flags = prompt_force_extension | prompt_wide_field;
constexpr int dir_list_flags = prompt_wide_field | prompt_accept_new | prompt_always_list;
const char* const shape_prompt = "Enter destination Shape file:"; // the field's text starts at column 33

class FilePrompt : public ShellScreenTest {
protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    make_dir("SHAPES");
  }
  // Runs the shape file prompt with the keys; the result, and the path in `path`.
  int prompt(const std::string& keys, std::string& path, int flags = driver_flags, const char* extension = ".sh2") {
    fm.type(keys);
    return prompt_file_name(2, 0, path, shape_prompt, extension, flags);
  }
  // Runs the prompt until the scripted keys are used up; the path must stay as it was.
  void prompt_to_end(const std::string& keys, const std::string& path, int flags = driver_flags,
                     const char* extension = ".sh2") {
    std::string work = path;
    EXPECT_THROW(prompt(keys, work, flags, extension), InputEnded) << keys;
    EXPECT_EQ(work, path) << keys;
  }
};

TEST_F(FilePrompt, TypingReplacesTheNameAfterTheDirectoryAndTheExtensionIsForced) {
  fm.m.drives.current_dir[2] = "SHAPES"; // relative entries are completed with it
  make_dir("SHAPES/SHAPES");
  const struct {
    const char* keys;
    const char* extension;
    const char* result;
  } cases[] = {
      {"NEW\r", ".sh2", "C:\\SHAPES\\NEW.sh2"},
      {"new.xyz\r", ".sh2", "C:\\SHAPES\\new.sh2"},
      {"\r", ".sh2", "C:\\SHAPES\\PART7.sh2"},
      {"\x1b[FB\r", ".sh2", "C:\\SHAPES\\PART7B.sh2"},                  // End, then typing appends
      {"\x1b[H\x1b[3~\x1b[3~\x1b[3~\r", ".sh2", "C:\\SHAPES\\SHAPES\\PART7.sh2"}, // Del: now relative
      {"AB\x7f\x7f\x7fQ\r", ".sh2", "C:\\SHAPESQ.sh2"},                  // Backspace past the typed text
      {"PART.DXF\r", ".cam", "C:\\SHAPES\\PART.cam"},                      // the CAD prompt's extension
      {"\x1b[H\x18..\\X\r", ".jsf", "C:\\SHAPES\\..\\X.jsf"},           // ".." is kept
      {"\x1b[H\x18.\\X\r", ".jsf", "C:\\SHAPES\\X.jsf"},                  // a "." component goes
      {"\x1b[H\x18" "C:/SHAPES/NEW\r", ".sh2", "C:\\SHAPES\\NEW.sh2"},         // "/" separates as "\" does
      {"SHAPES/NEW\r", ".sh2", "C:\\SHAPES\\SHAPES\\NEW.sh2"},
  };
  for (const auto& c : cases) {
    std::string path = "C:\\SHAPES\\PART7";
    EXPECT_EQ(prompt(c.keys, path, driver_flags, c.extension), 0) << c.keys;
    EXPECT_EQ(path, c.result) << c.keys;
  }
}

TEST_F(FilePrompt, EscCancelsAndLeavesThePath) {
  std::string path = "C:\\SHAPES\\PART7";
  EXPECT_EQ(prompt("XYZ\x1b", path), prompt_cancelled);
  EXPECT_EQ(path, "C:\\SHAPES\\PART7");
  EXPECT_EQ(fm.row(3), std::string(80, ' '));
  EXPECT_EQ(fm.attr(3, 0), highlight_attr);
}

TEST_F(FilePrompt, ShowsThePromptTheFieldAndTheHelpLine) {
  fm.put_file("SHAPES/X", "");
  prompt_to_end("", "C:\\SHAPES\\PART7");
  EXPECT_EQ(row_at_key(2), "Enter destination Shape file:    C:\\SHAPES\\PART7");
  EXPECT_EQ(row_at_key(3).substr(0, 40), "Enter the file name and press Enter.  F1");

  // A path longer than the window scrolls; "<" marks text off to the left.
  prompt_to_end("", "C:\\SHAPES\\" + std::string(40, 'A') + "\\");
  EXPECT_EQ(row_at_key(2).substr(32, 2), "<E");
}

TEST_F(FilePrompt, RefusedEntriesComeBackOnRowThreeWithTheBell) {
  const struct {
    const char* path;
    std::string keys;
    int flags;
    const char* message;
    std::string field;
  } cases[] = {
      {"Q:\\X", "\r", driver_flags, "Drive not valid or not ready", "Q:\\X.sh2"},
      {"C:\\SHAPES\\PART7", "TOOLONGNAME\r", driver_flags, "This file name cannot be used",
       "C:\\SHAPES\\TOOLONGNAME.sh2"}, // not a DOS name: the creation test fails
      {"X", std::string(50, 'Z') + "\r", driver_flags, "This file name cannot be used", "\\CCCCCCCC\\ZZZZ"},
  };
  make_dir("SHAPES/AAAAAAAA/BBBBBBBB/CCCCCCCC");
  fm.m.drives.current_dir[2] = "SHAPES\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC"; // relative names get 36 characters more
  for (const auto& c : cases) {
    const int bells = fm.m.bell_count;
    prompt_to_end(c.keys, c.path, c.flags);
    EXPECT_NE(row_at_key(3).find(c.message), std::string::npos) << c.path << ": " << row_at_key(3);
    EXPECT_EQ(bells_at_key - bells, 1) << c.path;
    EXPECT_NE(row_at_key(2).find(c.field), std::string::npos) << row_at_key(2); // the completed entry
  }
  // A name that is not tested is taken as it is.
  std::string path = "C:\\SHAPES\\PART7";
  EXPECT_EQ(prompt("TOOLONGNAME\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\x1b[D\r", path, dir_list_flags & ~prompt_always_list),
            0);
  EXPECT_EQ(path, "C:\\SHAPES\\TOOLONGNAME");
}

TEST_F(FilePrompt, AccessDeniedWhileTestingTheNameIsMessageEight) {
  // A host link out of the drive's folder cannot be created through.
  const std::string outside = plat::testing::make_temp_dir();
  std::filesystem::create_symlink(outside + "/gone.sh2", fm.drive_c + "/SHAPES/LINK.SH2");
  prompt_to_end("LINK\r", "C:\\SHAPES\\PART7");
  EXPECT_NE(row_at_key(3).find("Access denied"), std::string::npos) << row_at_key(3);
  EXPECT_FALSE(std::filesystem::exists(outside + "/gone.sh2"));
  std::filesystem::remove_all(outside);
}

TEST_F(FilePrompt, MissingDirectoriesAreCreatedAfterOneQuestion) {
  // Two levels: message 4 with the count and the deepest existing directory; created top down.
  std::string path = "C:\\SHAPES\\PART7";
  const int bells = fm.m.bell_count;
  EXPECT_EQ(prompt("NEW\\SUB\\PART\ry", path), 0);
  EXPECT_EQ(path, "C:\\SHAPES\\NEW\\SUB\\PART.sh2");
  EXPECT_TRUE(std::filesystem::is_directory(fm.drive_c + "/SHAPES/NEW/SUB"));
  EXPECT_EQ(fm.m.bell_count - bells, 1); // the question's bell
  EXPECT_FALSE(fm.has_file("SHAPES/NEW/SUB/PART.sh2"));

  prompt_to_end("A\\B\\C\r", "C:\\SHAPES\\PART7");
  EXPECT_EQ(row_at_key(3), "2 directory levels are missing below C:\\SHAPES\\  Create them Y/N?");
  EXPECT_EQ(row_at_key(2), "Enter destination Shape file:    C:\\SHAPES\\A\\B\\C.sh2");

  // One level: message 3. No and Esc go back to the field and create nothing.
  prompt_to_end("ONE\\X\r", "C:\\SHAPES\\PART7");
  EXPECT_EQ(row_at_key(3), "Directory does not exist.  Create it Y/N?");
  for (const char* answer : {"n", "\x1b"}) {
    prompt_to_end(std::string("ONE\\X\r") + answer, "C:\\SHAPES\\PART7");
    EXPECT_EQ(row_at_key(3).substr(0, 40), "Enter the file name and press Enter.  F1") << answer;
    EXPECT_NE(row_at_key(2).find("C:\\SHAPES\\ONE\\X.sh2"), std::string::npos) << answer;
  }
  EXPECT_FALSE(std::filesystem::exists(fm.drive_c + "/SHAPES/ONE"));

  // A level that cannot be made: message 5.
  prompt_to_end("TOOLONGNAME\\X\ry", "C:\\SHAPES\\PART7");
  EXPECT_NE(row_at_key(3).find("Unable to create the directory"), std::string::npos) << row_at_key(3);
}

TEST_F(FilePrompt, AWildcardOrF1OpensThePickList) {
  make_dir("DRAW");
  fm.put_file("DRAW/A.CAM", "a");
  fm.put_file("DRAW/B.CAM", "b");
  fm.put_file("DRAW/B.DXF", "b");
  // C:\DRAW\* at the CAD prompt lists the drawings; Enter on the second takes it.
  std::string path = "C:\\DRAW\\X";
  EXPECT_EQ(prompt("*\r" + key_bytes_down + "\r", path, driver_flags, ".cam"), prompt_list_opened);
  EXPECT_EQ(path, "C:\\DRAW\\B.CAM");

  // F1 lists the directory of the entry; F1 on a file puts it in the field to be edited.
  prompt_to_end(key_bytes_f1 + key_bytes_f1, "C:\\DRAW\\X", driver_flags, ".cam");
  EXPECT_EQ(row_at_key(2), "Enter destination Shape file:    C:\\DRAW\\A.CAM");
  EXPECT_EQ(row_at_key(7).substr(1, 6), "\xba" "DRAW\\"); // the list stays below
  path = "C:\\DRAW\\X";
  EXPECT_EQ(prompt(key_bytes_f1 + key_bytes_f1 + "NEW\r", path, driver_flags, ".cam"), prompt_list_opened);
  EXPECT_EQ(path, "C:\\DRAW\\NEW.cam");

  // Esc in the list goes back to the field, a second Esc cancels.
  path = "C:\\DRAW\\X";
  EXPECT_EQ(prompt("*\r\x1b\x1b", path, driver_flags, ".cam"), prompt_list_opened | prompt_cancelled);
  EXPECT_EQ(path, "C:\\DRAW\\X");
}

TEST_F(FilePrompt, ADriveOrADirectoryIsListedAtAPromptWithAnExtension) {
  make_dir("DRAW");
  fm.put_file("DRAW/A.CAM", "a");
  fm.m.drives.current_dir[2] = "DRAW";
  for (const char* entry : {"C:\\DRAW\\", "C:\\DRAW", "C:", "C:/DRAW/", "\\DRAW"}) {
    std::string path = "C:\\SHAPES\\X";
    EXPECT_EQ(prompt("\x1b[H\x18" + std::string(entry) + "\r\r", path, driver_flags, ".cam"), prompt_list_opened)
        << entry;
    EXPECT_EQ(path, "C:\\DRAW\\A.CAM") << entry;
  }
}

TEST_F(FilePrompt, DirListPromptListsADirectoryOrADrive) {
  make_dir("SHAPES/SUB");
  fm.put_file("SHAPES/SUB/IN.SH2", "x");
  fm.put_file("TOP.TXT", "x");
  fm.m.drives.current_dir[2] = "SHAPES";
  // A directory without a trailing backslash is listed; Enter on its file takes the file.
  std::string path = "C:\\SHAPES\\";
  EXPECT_EQ(prompt("SUB\r\r", path, dir_list_flags, ""), prompt_list_opened);
  EXPECT_EQ(path, "C:\\SHAPES\\SUB\\IN.SH2");
  // "C:" lists the current directory of C:.
  prompt_to_end("\x1b[HC:\x18\r", "C:\\SHAPES\\", dir_list_flags, "");
  EXPECT_EQ(row_at_key(2), "Enter destination Shape file:    C:\\SHAPES\\*.*");
  EXPECT_EQ(row_at_key(13).substr(1, 4), "\xba" "SUB");
}

TEST_F(FilePrompt, AnExistingFileCanBeAskedAbout) {
  fm.put_file("SHAPES/OLD.SH2", "old");
  const int flags = driver_flags | prompt_ask_replace;
  std::string path = "C:\\SHAPES\\OLD";
  EXPECT_EQ(prompt("\ry", path, flags), 0);
  EXPECT_EQ(path, "C:\\SHAPES\\OLD.sh2");
  EXPECT_EQ(fm.get_file("SHAPES/OLD.SH2"), "old");

  prompt_to_end("\r", "C:\\SHAPES\\OLD", flags);
  EXPECT_EQ(row_at_key(3), "File already exists.  Replace it Y/N?");
  prompt_to_end("\rn", "C:\\SHAPES\\OLD", flags); // No: back to the field
  EXPECT_EQ(row_at_key(3).substr(0, 40), "Enter the file name and press Enter.  F1");

  path = "C:\\SHAPES\\OLD";
  EXPECT_EQ(prompt("\r\x1b", path, flags), prompt_cancelled);
  EXPECT_EQ(path, "C:\\SHAPES\\OLD");
  EXPECT_EQ(fm.row(3), std::string(80, ' '));
}

TEST_F(FilePrompt, TheNewFileIsNotLeftBehindByTheCreationTest) {
  std::string path = "C:\\SHAPES\\PART7";
  EXPECT_EQ(prompt("\r", path), 0);
  EXPECT_FALSE(fm.has_file("SHAPES/PART7.sh2"));
  // An existing file is taken as it is.
  fm.put_file("SHAPES/OLD.SH2", "old");
  EXPECT_EQ(prompt("OLD\r", path), 0);
  EXPECT_EQ(fm.get_file("SHAPES/OLD.SH2"), "old");
}

} // namespace
} // namespace translator
