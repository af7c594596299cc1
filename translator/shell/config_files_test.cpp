/*
 * Exercises path splitting, the remembered path files and the colour file on a fake machine whose
 * drive holds the test files. The tests put files there and check the global state after reading,
 * or set the state, save it and check the bytes written. Lines saved with "\n" are expected on the
 * drive as "\r\n".
 */
#include "translator/shell/config_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;

class ConfigFiles : public ::testing::Test {
protected:
  FakeMachine fm;
  // The shell state and both colour attributes are globals that outlive a test, so they go back to
  // their defaults before each one.
  void SetUp() override {
    shell = ShellState{};
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
  }
};

TEST(SplitPath, DirectoryAndName) {
  // The two long names are cut to 15 characters, with the cut made before the extension is looked
  // for. A path ending in a backslash or a drive colon is all directory and gives an empty name.
  const struct {
    const char* path;
    bool strip;
    const char* dir;
    const char* name;
  } cases[] = {
      {"C:\\DRAW\\PART7.CAM", false, "C:\\DRAW\\", "PART7.CAM"},
      {"C:\\SHAPES\\PART7.SH2", true, "C:\\SHAPES\\", "PART7"},
      {"A:PART7.CAM", false, "A:", "PART7.CAM"},
      {"PART7.CAM", false, "", "PART7.CAM"},
      {"PART7.V1.SH2", true, "", "PART7"},
      {"C:\\DRAW\\", false, "C:\\DRAW\\", ""},
      {"C:", false, "C:", ""},
      {"", false, "", ""},
      {"C:\\A\\VERYLONGFILENAME.CAM", false, "C:\\A\\", "VERYLONGFILENAM"},
      {"ABCDEFGHIJKLMNOPQRST", true, "", "ABCDEFGHIJKLMNO"},
      {"..\\DRAW\\PART.CAM", false, "..\\DRAW\\", "PART.CAM"},
  };
  for (const auto& c : cases) {
    // Starting from "old" proves that both outputs are overwritten, even when the expected part is
    // empty.
    std::string dir = "old", name = "old";
    split_path(c.path, dir, name, c.strip);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST_F(ConfigFiles, PathFilesAreReadIntoTheShellState) {
  // The files vary on purpose: one name is in capitals, line ends are "\r\n" or "\n", and the font
  // file has a second line that must be ignored. The shape name loses its extension, while the
  // font and CAD names keep theirs.
  fm.put_file("defpath.su", "C:\\SHAPES\\PART7.SH2\r\n");
  fm.put_file("DEFSMF.SU", "D:\\SMF\\MILL.SMF\n");
  fm.put_file("deffont.su", "C:\\FONTS\\SIMPLEX.FNT\r\nsecond line\r\n");
  fm.put_file("campath.su", "C:\\DRAW\\PART7.CAM\r\n");
  EXPECT_EQ(read_path_files(), 0);
  EXPECT_EQ(read_cad_path(), 0);
  EXPECT_EQ(shell.shape_dir, "C:\\SHAPES\\");
  EXPECT_EQ(shell.shape_name, "PART7");
  EXPECT_EQ(shell.shape_name_copy, "PART7");
  EXPECT_EQ(shell.smf_path, "D:\\SMF\\MILL.SMF");
  EXPECT_EQ(shell.font_dir, "C:\\FONTS\\");
  EXPECT_EQ(shell.font_name, "SIMPLEX.FNT");
  EXPECT_EQ(shell.cad_dir, "C:\\DRAW\\");
  EXPECT_EQ(shell.cad_name, "PART7.CAM");
}

TEST_F(ConfigFiles, MissingFilesAreSkippedAndEmptyFilesFail) {
  shell.shape_dir = "C:\\OLD\\";
  shell.cad_dir = "C:\\KEEP\\";
  shell.cad_name = "KEEP.CAM";
  EXPECT_EQ(read_path_files(), 0); // none exists
  // The old shape directory is gone although no file was read, because read_path_files clears its
  // fields first. The CAD fields below survive, because read_cad_path changes them only after a
  // successful read.
  EXPECT_EQ(shell.shape_dir, "");
  EXPECT_EQ(read_cad_path(), -1);
  EXPECT_EQ(shell.cad_dir, "C:\\KEEP\\");

  fm.put_file("defsmf.su", "");
  fm.put_file("deffont.su", "C:\\FONTS\\A.FNT\n");
  // A DOS text file ends at the character 0x1A, so this file holds no line and counts as empty.
  fm.put_file("campath.su", "\x1a");
  EXPECT_EQ(read_path_files(), -1);
  EXPECT_EQ(shell.font_name, "A.FNT"); // the files after the empty one are still read
  EXPECT_EQ(read_cad_path(), -1);
  EXPECT_EQ(shell.cad_name, "KEEP.CAM");
}

TEST_F(ConfigFiles, LongLinesAreCutTo80Characters) {
  const std::string dir = "C:\\" + std::string(70, 'D') + "\\";            // 74 characters
  // The directory takes 74 of the 80 characters, which leaves six for the name: "PART7.".
  fm.put_file("campath.su", dir + "PART7.CAM" + std::string(20, 'X') + "\r\n");
  EXPECT_EQ(read_cad_path(), 0);
  EXPECT_EQ(shell.cad_dir, dir);
  EXPECT_EQ(shell.cad_name, "PART7.");
}

TEST_F(ConfigFiles, SavedFilesAreReadBackTheSame) {
  shell.shape_dir = "C:\\SHAPES\\";
  shell.shape_name = "PART7";
  shell.font_dir = "C:\\FONTS\\";
  shell.font_name = "SIMPLEX.FNT";
  shell.cad_dir = "A:";
  shell.cad_name = "PART7.CAM";
  EXPECT_EQ(save_path_files(), 0);
  EXPECT_EQ(save_cad_path(), 0);
  EXPECT_EQ(fm.get_file("defpath.su"), "C:\\SHAPES\\PART7\r\n");
  // smf_path was left empty, yet its file holds a line end. Read back, that counts as a line, so
  // read_path_files below returns 0 and not -1.
  EXPECT_EQ(fm.get_file("defsmf.su"), "\r\n"); // created with an empty line
  EXPECT_EQ(fm.get_file("deffont.su"), "C:\\FONTS\\SIMPLEX.FNT\r\n");
  EXPECT_EQ(fm.get_file("campath.su"), "A:PART7.CAM\r\n");

  // The copy keeps the expected values while the global state is emptied, so what is compared
  // afterwards can come only from the files.
  const ShellState saved = shell;
  shell = ShellState{};
  EXPECT_EQ(read_path_files(), 0);
  EXPECT_EQ(read_cad_path(), 0);
  EXPECT_EQ(shell.shape_dir, saved.shape_dir);
  EXPECT_EQ(shell.shape_name, saved.shape_name);
  EXPECT_EQ(shell.smf_path, "");
  EXPECT_EQ(shell.font_dir, saved.font_dir);
  EXPECT_EQ(shell.font_name, saved.font_name);
  EXPECT_EQ(shell.cad_dir, saved.cad_dir);
  EXPECT_EQ(shell.cad_name, saved.cad_name);
}

TEST_F(ConfigFiles, FailedWritesAreReported) {
  // The fault hits one write, the one for "defpath.su", which is saved first. The call reports -1
  // but still goes on to the other files.
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_path_files(), -1);
  EXPECT_EQ(fm.get_file("defsmf.su"), "\r\n"); // the others are still written
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_cad_path(), -1);
  // The file written before stays as it was.
  shell.cad_dir = "C:\\DRAW\\";
  shell.cad_name = "part7.cam";
  ASSERT_EQ(save_cad_path(), 0);
  shell.cad_name = "other.cam";
  // With a good file in place, a failing save must leave its contents alone: the new name reached
  // the temporary file at most.
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_cad_path(), -1);
  EXPECT_EQ(fm.get_file("campath.su"), "C:\\DRAW\\part7.cam\r\n");
}

TEST_F(ConfigFiles, Colours) {
  // Expected attributes are background * 16 + foreground, so 7 and 1 give 0x71, and 2 and 9 give
  // 0x29. Rows with result -1 expect the defaults 0x07 and 0x70, which shows that a bad value in
  // any position leaves both attributes unchanged.
  const struct {
    const char* name;
    std::string file;
    int result, normal, highlight;
  } cases[] = {
      {"comment and four values", "# colours\r\nnormal back >1\r\nnormal fore>15\r\nhigh back>7\r\nhigh fore> 1\r\n", 0,
       0x1F, 0x71},
      {"labels with digits", "bg 2 > 2\nfg 9 >9\n#\nbg>0\nfg>0\n", 0, 0x29, 0x00},
      {"text after the value", "a>1 blue\nb>14 yellow\nc>3\nd>0\n", 0, 0x1E, 0x30},
      {"long comment", "#" + std::string(200, '-') + "\na>1\nb>15\nc>7\nd>1\n", 0, 0x1F, 0x71},
      {"foreground 16", "a>1\nb>16\nc>7\nd>1\n", -1, 0x07, 0x70},
      {"background 8", "a>1\nb>15\nc>8\nd>1\n", -1, 0x07, 0x70},
      {"negative value", "a>-1\nb>15\nc>7\nd>1\n", -1, 0x07, 0x70},
      {"line without >", "a>1\nb 15\nc>7\nd>1\n", -1, 0x07, 0x70},
      {"blank line", "a>1\n\nb>15\nc>7\nd>1\n", -1, 0x07, 0x70},
      {"no number", "a>1\nb>blue\nc>7\nd>1\n", -1, 0x07, 0x70},
      {"three values", "a>1\nb>15\nc>7\n", -1, 0x07, 0x70},
      {"empty", "", -1, 0x07, 0x70},
  };
  for (const auto& c : cases) {
    // A valid row changes the attributes, so they are reset for the rows that expect the defaults.
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    fm.put_file("scolor.su", c.file);
    EXPECT_EQ(read_colours(), c.result) << c.name;
    EXPECT_EQ(normal_attr, c.normal) << c.name;
    EXPECT_EQ(highlight_attr, c.highlight) << c.name;
  }
  EXPECT_TRUE(fm.has_file("scolor.su"));
  // The table ends with the file still present. Removing it from the drive's real directory tests
  // the missing file, which fails like an invalid one.
  std::remove((fm.drive_c + "/scolor.su").c_str());
  EXPECT_EQ(read_colours(), -1);
}

} // namespace
} // namespace translator
