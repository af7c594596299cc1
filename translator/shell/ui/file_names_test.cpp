/*
 * Checks the path helpers behind the file-name prompt by running tables of entries through them
 * and comparing both the returned value and the rewritten string. The first two tests build real
 * host directories under a FakeMachine's drive folders, so the helpers' answers depend on what
 * each test created beforehand. The extension test needs no machine because it works on text
 * alone.
 */
#include "translator/shell/ui/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos_file.h"
#include "platform/testing/fake_machine.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;

TEST(FileNames, NormalisingGivesAFullPathAndClassifiesTheDirectory) {
  FakeMachine fm;
  std::filesystem::create_directories(fm.drive_c + "/DRAW/OLD");
  std::filesystem::create_directories(fm.drive_c + "/WORK");
  fm.put_file("DRAW/PART.CAM", "x");
  // Index 2 is drive C and index 3 is D, and the directory is stored without drive or leading
  // backslash. Relative rows depend on it: "PART.CAM" becomes "C:\WORK\PART.CAM", and "D:PART.CAM"
  // picks up CAD from D's own entry.
  fm.m.drives.current_dir[2] = "WORK";
  const std::string d_root = fm.map_drive('D');
  std::filesystem::create_directories(d_root + "/CAD");
  fm.m.drives.current_dir[3] = "CAD";
  const struct {
    const char* entry;
    int state;
    const char* full;
  } cases[] = {
      {"C:\\DRAW\\PART.CAM", path_directory_exists, "C:\\DRAW\\PART.CAM"},
      {"c:\\draw\\new.cam", path_directory_exists, "C:\\draw\\new.cam"},
      {"PART.CAM", path_directory_exists, "C:\\WORK\\PART.CAM"},
      {".\\PART.CAM", path_directory_exists, "C:\\WORK\\PART.CAM"},
      {"C:\\DRAW\\.\\PART.CAM", path_directory_exists, "C:\\DRAW\\PART.CAM"},
      {"..\\DRAW\\PART.CAM", path_directory_exists, "C:\\WORK\\..\\DRAW\\PART.CAM"},
      {"\\DRAW\\PART.CAM", path_directory_exists, "C:\\DRAW\\PART.CAM"},
      {"D:PART.CAM", path_directory_exists, "D:\\CAD\\PART.CAM"},
      {"d:", path_directory_exists, "D:\\CAD\\*.*"},
      {"C:\\DRAW", path_directory_exists, "C:\\DRAW\\*.*"},
      {"C:\\DRAW\\", path_directory_exists, "C:\\DRAW\\*.*"},
      {"C:\\", path_directory_exists, "C:\\*.*"},
      {"C:\\DRAW\\*.CAM", path_directory_exists, "C:\\DRAW\\*.CAM"},
      {"C:\\DRAW\\..", path_directory_exists, "C:\\DRAW\\..\\*.*"},     // the parent is a directory
      {"C:\\DRAW\\OLD\\.\\", path_directory_exists, "C:\\DRAW\\OLD\\*.*"},
      {"C:\\NONE\\PART.CAM", path_missing_directory, "C:\\NONE\\PART.CAM"},
      {"C:\\DRAW\\PART.CAM\\X.CAM", path_missing_directory, "C:\\DRAW\\PART.CAM\\X.CAM"},
      {"Q:\\PART.CAM", path_bad_drive, "Q:\\PART.CAM"},
  };
  for (const auto& c : cases) {
    // normalise_path rewrites its argument in place, so each row works on a copy. The text is
    // compared for failing states too, since the prompt shows the completed entry again after an
    // error.
    std::string path = c.entry;
    EXPECT_EQ(normalise_path(path), c.state) << c.entry;
    EXPECT_EQ(path, c.full) << c.entry;
  }
}

TEST(FileNames, MissingLevelsAreCountedAndMadeFromTheTop) {
  FakeMachine fm;
  std::filesystem::create_directories(fm.drive_c + "/A");
  const struct {
    const char* dir;
    int levels;
    const char* deepest;
  } cases[] = {
      {"C:\\A\\", 0, "C:\\A"},
      {"C:\\A\\B\\", 1, "C:\\A"},
      {"C:\\A\\B\\C\\", 2, "C:\\A"},
      {"C:\\X\\Y\\", 2, "C:"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a result left from the previous row, often the same "C:\A",
    // cannot satisfy the check.
    std::string deepest;
    EXPECT_EQ(missing_directory_levels(c.dir, deepest), c.levels) << c.dir;
    EXPECT_EQ(deepest, c.deepest) << c.dir;
  }
  // The count must match the disk: A exists, so 2 covers B and then C.
  EXPECT_EQ(make_missing_directories("C:\\A\\B\\C\\", 2), plat::dos_ok);
  EXPECT_TRUE(std::filesystem::is_directory(fm.drive_c + "/A/B/C"));
  // The first level that cannot be made stops it; nothing below it is tried.
  EXPECT_NE(make_missing_directories("C:\\A\\TOOLONGNAME\\D\\", 2), plat::dos_ok);
  EXPECT_FALSE(std::filesystem::exists(fm.drive_c + "/A/TOOLONGNAME"));
}

// Only dots in the name part count, so "OLD.DIR" is left alone. For "part.v1.xyz" with ".jsf",
// forcing cuts at the last dot and gives "part.v1.jsf", while replacing cuts at the first and
// gives "part.jsf". Forcing also supplies a missing dot before "sh2"; replacing appends the
// extension as given, hence "partsh2".
TEST(FileNames, ExtensionsAreForcedFromTheLastDotAndReplacedFromTheFirst) {
  const struct {
    const char* path;
    const char* extension;
    const char* forced;
    const char* replaced;
  } cases[] = {
      {"C:\\SHAPES\\part.xyz", ".sh2", "C:\\SHAPES\\part.sh2", "C:\\SHAPES\\part.sh2"},
      {"C:\\SHAPES\\part", "sh2", "C:\\SHAPES\\part.sh2", "C:\\SHAPES\\partsh2"},
      {"C:\\SHAPES\\part.v1.xyz", ".jsf", "C:\\SHAPES\\part.v1.jsf", "C:\\SHAPES\\part.jsf"},
      {"C:\\OLD.DIR\\part", ".cam", "C:\\OLD.DIR\\part.cam", "C:\\OLD.DIR\\part.cam"},
      {"A:part.x", ".cam", "A:part.cam", "A:part.cam"},
  };
  for (const auto& c : cases) {
    std::string forced = c.path;
    force_extension(forced, c.extension);
    EXPECT_EQ(forced, c.forced) << c.path;
    EXPECT_EQ(replace_extension(c.path, c.extension), c.replaced) << c.path;
  }
}

} // namespace
} // namespace translator
