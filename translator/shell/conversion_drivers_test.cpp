// The drivers run in this process on a memory machine: the interactive prompts and questions,
// the file-name box and the From CAD chain.
#include "translator/shell/conversion_drivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/fake_machine.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/settings_file.h"
#include "translator/shell/shell_state.h"
#include "translator/geometry/element_store.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/file_prompt.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"
#include "translator/shell/screen_reporter.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

// The tests that call prompt_cad_file directly pass these flags. The forced extension is what
// turns a typed "PART.DXF" into "PART.cam".
constexpr int driver_flags = prompt_force_extension | prompt_wide_field;

// Reads an example byte for byte; binary mode leaves the line ends alone. PROJECT_SOURCE_DIR must
// be set, since a string cannot be built from a null pointer, and SetUp asserts that before the
// first call. A file that cannot be opened gives an empty string, not an error.
std::string example_file(const std::string& name) {
  std::ifstream in(std::string(std::getenv("PROJECT_SOURCE_DIR")) + "/examples/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives each test a fake machine with a drawing, a job plan and settings in place, and a shell
// state that proposes "plate" for the drawing and the shape file. Tests script the keys first and
// then run a driver in this process.
class Drivers : public ::testing::Test {
protected:
  FakeMachine fm;
  std::string screen_at_key; // the screen when a key was wanted after the scripted ones

  void SetUp() override {
    ASSERT_NE(std::getenv("PROJECT_BIN_DIR"), nullptr);
    ASSERT_NE(std::getenv("PROJECT_SOURCE_DIR"), nullptr);
    fm.m.program_dir = std::getenv("PROJECT_BIN_DIR");
    ASSERT_EQ(load_messages(), 0);
    install_screen_reporter();
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    silent_bell = -1;
    mouse_init(false);
    shell = ShellState{};
    fm.put_file("DRAW/plate.cam", example_file("plate.cam"));
    fm.put_file("SHAPES/mill.jsf", example_file("mill.jsf"));
    fm.put_file("dsKALDEX.csu", example_file("plate2d.csu"));
    // The settings file has to be on the fake drive before it is read, which is why it is put
    // there just above.
    read_settings("dsKALDEX.csu");
    shell.cad_dir = "C:\\DRAW\\";
    shell.cad_name = "plate.cam";
    shell.shape_dir = "C:\\SHAPES\\";
    shell.shape_name = "plate";
    // A driver that wants a key after the scripted ones would otherwise wait at its prompt. This
    // keeps the screen as the user would see it and leaves the driver by an exception, which tests
    // expect as InputEnded.
    fm.m.on_input_end = [this] {
      screen_at_key = fm.screen();
      throw InputEnded{};
    };
  }
  std::string row_at_key(int row) const {
    size_t start = 0;
    // Each step moves start just past the next line end, so row 0 begins at 0 and row 2 after the
    // second "\n".
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
  // For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which gives an empty
  // string.
  static std::string trimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
};

TEST_F(Drivers, AnInteractiveFromCadRunAsksForTheThreeFilesAndShowsThemInTheBox) {
  // Enter takes each proposal: C:\DRAW\plate.cam, C:\SHAPES\plate.sh2, C:\SHAPES\plate.jsf,
  // which does not exist.
  fm.type("\r\r\r");
  // The third Enter accepts a job plan that is not there, so the driver asks again, finds no more
  // keys and ends in the exception. The rows checked next come from that moment.
  EXPECT_THROW(run_from_cad(), InputEnded);
  EXPECT_EQ(trimmed(row_at_key(0)), std::string(35, ' ') + "From_CAD");
  EXPECT_EQ(trimmed(row_at_key(7)), "   KALDEX file name: plate.cam");
  EXPECT_EQ(trimmed(row_at_key(10)), "   Enter Destination Shape file name: C:\\SHAPES\\plate.sh2");
  EXPECT_EQ(trimmed(row_at_key(13)), "   Enter Job plan file name: ...");
  // The message is 35 characters long; whatever follows it on the row is not compared.
  EXPECT_EQ(row_at_key(3).substr(0, 35), "file: C:\\SHAPES\\plate.jsf not found");

  // The job plan typed over the proposal; the run converts and the main screen comes back.
  fm.m.keys.input_ended = false;
  fm.type("\r\rmill\r");
  run_from_cad();
  EXPECT_TRUE(fm.has_file("SHAPES/plate.sh2"));
  // The typed "mill" has gained its extension, and the directory is held apart in jobplan_dir, not
  // in the path.
  EXPECT_EQ(shell.jobplan_path, "mill.jsf");
  EXPECT_EQ(shell.jobplan_dir, "C:\\SHAPES\\");
  EXPECT_NE(fm.row(10).find(product_banner), std::string::npos);
}

TEST_F(Drivers, ReplacingAnExistingShapeFileIsAskedFor) {
  // The content "old" is a marker: finding it unchanged later proves that the file was not
  // replaced.
  fm.put_file("SHAPES/plate.sh2", "old");
  // N asks for the name again; Esc ends the run and leaves the file.
  fm.type("\r\rn\r\x1b");
  // Esc is an ordinary way out, so the driver returns without InputEnded and the main screen is
  // shown again.
  run_from_cad();
  EXPECT_EQ(fm.get_file("SHAPES/plate.sh2"), "old");
  EXPECT_NE(fm.row(10).find(product_banner), std::string::npos);

  fm.m.keys.input_ended = false;
  // Two Enters accept the drawing and the shape file name. No answer is scripted for the question
  // that follows, so the run stops with it on the screen.
  fm.type("\r\r");
  fm.type("");
  EXPECT_THROW(run_from_cad(), InputEnded);
  EXPECT_EQ(trimmed(row_at_key(1)), "SHAPE file exists.  Replace?  Y/N");
}

TEST_F(Drivers, AMissingDrawingIsReportedAndAskedForAgain) {
  fm.type("none\r");
  EXPECT_THROW(run_from_cad(), InputEnded);
  // The typed "none" is reported with its directory and the added extension. The driver then asks
  // again, which is why the run ends for want of keys.
  EXPECT_EQ(row_at_key(3).substr(0, 39), "KALDEX file: C:\\DRAW\\none.cam not found");
}

TEST_F(Drivers, TheCadFilePromptForcesTheCadExtensionUnlessQuickStartNamesTheFile) {
  // The path holds a directory alone, and the typed name is added to it.
  std::string path = "C:\\DRAW\\";
  fm.type("PART.DXF\r");
  EXPECT_EQ(prompt_cad_file(path, "Enter KALDEX file name:", true, driver_flags), 0);
  EXPECT_EQ(path, "C:\\DRAW\\PART.cam");
  EXPECT_TRUE(fm.has_file("campath.su")) << "the path files are saved before the prompt";

  // With quick start set the function returns before any prompt, so no keys are scripted. The path
  // is cut at its first ".", which makes "part7.cam" from "part7.v1.dxf".
  shell.quick_start = 1;
  path = "part7.v1.dxf";
  EXPECT_EQ(prompt_cad_file(path, "Enter KALDEX file name:", true, driver_flags), 0);
  EXPECT_EQ(path, "part7.cam");
  // Quick start serves one prompt: it is cleared here, so the next call asks the user again.
  EXPECT_EQ(shell.quick_start, 0);
}

TEST_F(Drivers, TheFromCadChainHandsTheChosenDrawingToItsBatchFile) {
  // The setting alone is not enough. The chain also needs from_cad and an existing batch file, and
  // the steps below leave out one condition at a time before the last one meets them all.
  settings.kaldex_chaining = 1;
  // Without frkaldex.bat the ordinary prompt runs and nothing is chained.
  std::string path = "C:\\DRAW\\";
  fm.type("part7\r", false);
  EXPECT_EQ(prompt_cad_file(path, "Enter KALDEX file name:", true, driver_flags), 0);
  EXPECT_FALSE(fm.has_file("camchain.bat"));

  fm.put_file("frkaldex.bat", "rem the From CAD chain\r\n");
  path = "C:\\DRAW\\";
  // The chain is armed now, but Esc sets prompt_cancelled in the result, and a cancelled prompt
  // writes no chain file.
  fm.type("part7\x1b", false);
  EXPECT_EQ(prompt_cad_file(path, "Enter KALDEX file name:", true, driver_flags), prompt_cancelled);
  EXPECT_FALSE(fm.has_file("camchain.bat"));
  // The To CAD side never arms the From CAD chain.
  fm.type("part7\r", false);
  EXPECT_EQ(prompt_cad_file(path, "Enter destination KALDEX file name:", false, driver_flags), 0);
  EXPECT_FALSE(fm.has_file("camchain.bat"));

  path = "C:\\DRAW\\";
  fm.type("part7\r");
  // Writing the chain file ends the program with code 3, so the call runs in a child process. The
  // fake drive is a real directory, which lets this process read the file the child wrote.
  EXPECT_EXIT(prompt_cad_file(path, "Enter KALDEX file name:", true, driver_flags), ::testing::ExitedWithCode(3), "");
  // The line holds the batch file, the name without its extension and the full path, in that
  // order.
  EXPECT_EQ(fm.get_file("camchain.bat"), "frkaldex.bat part7 C:\\DRAW\\part7.cam\r\n");
}

TEST_F(Drivers, AnInteractiveToCadRunAsksForSourceAndDestination) {
  // A batch From CAD run comes first to produce the shape file that the interactive To CAD run
  // then reads.
  shell.batch_mode = 1;
  shell.source_path = "C:\\DRAW\\plate.cam";
  shell.dest_path = "C:\\SHAPES\\plate.sh2";
  shell.jobplan_path = "C:\\SHAPES\\mill.jsf";
  run_from_cad();
  ASSERT_TRUE(fm.has_file("SHAPES/plate.sh2"));

  shell.batch_mode = 0;
  fm.put_file("DRAW/plate.cam", "old");
  // Enter takes C:\SHAPES\plate.sh2, then C:\DRAW\plate.cam exists: Y replaces it; Enter
  // takes the job plan named in the shape file.
  fm.type("\r\ry\r");
  run_to_cad();
  // The first 11 characters are the opening line with its "\r\n"; finding them shows that the
  // "old" content was replaced.
  EXPECT_EQ(fm.get_file("DRAW/plate.cam").substr(0, 11), "SCALE 1.0\r\n");
  EXPECT_EQ(shell.cad_dir, "C:\\DRAW\\");
  EXPECT_EQ(shell.cad_name, "plate.cam");
}

TEST_F(Drivers, AToCadRunWhoseDrawingCannotBeWrittenStillRemembersItsDirectories) {
  // The shape file has to exist, so that the later failure comes from writing the drawing and not
  // from reading the source.
  shell.batch_mode = 1;
  shell.source_path = "C:\\DRAW\\plate.cam";
  shell.dest_path = "C:\\SHAPES\\plate.sh2";
  shell.jobplan_path = "C:\\SHAPES\\mill.jsf";
  run_from_cad();
  ASSERT_TRUE(fm.has_file("SHAPES/plate.sh2"));

  // A batch To CAD run into a folder that does not exist: the writer's message takes a key.
  shell.batch_mode = 2;
  shell.source_path = "C:\\SHAPES\\plate.sh2";
  shell.cad_dir = "C:\\NONE\\";
  shell.cad_name = "part7.cam";
  shell.dest_path = shell.cad_dir + shell.cad_name;
  fm.type("\r");
  run_to_cad();
  // The path files are written although the conversion failed, and they name the folder that does
  // not exist.
  EXPECT_EQ(fm.get_file("campath.su"), "C:\\NONE\\part7.cam\r\n");
  EXPECT_TRUE(fm.has_file("defpath.su"));
}

TEST_F(Drivers, AFailedToCadRunKeepsTheOldDrawing) {
  shell.batch_mode = 1;
  shell.source_path = "C:\\DRAW\\plate.cam";
  shell.dest_path = "C:\\SHAPES\\plate.sh2";
  shell.jobplan_path = "C:\\SHAPES\\mill.jsf";
  run_from_cad();
  const std::string shape = fm.get_file("SHAPES/plate.sh2");
  // The cut case keeps 1030 bytes, so the full file must be longer or nothing would be cut and the
  // case would prove nothing.
  ASSERT_GT(shape.size(), 1030u);
  const std::string old_drawing = "SCALE 1.0\r\nthe old drawing\r\n";
  const std::string jobplan = fm.get_file("SHAPES/mill.jsf");
  // The four faults strike at different points: a shape file that ends early, a job plan that is
  // missing, a write that fails and a target that cannot be replaced. The same outcome is expected
  // for all of them.
  enum class Fault { cut_shape_file, no_jobplan, failing_write, read_only_drawing };
  for (Fault fault : {Fault::cut_shape_file, Fault::no_jobplan, Fault::failing_write, Fault::read_only_drawing}) {
    // The shape file and the old drawing are put back on each pass, so that one fault cannot
    // influence the next.
    fm.put_file("SHAPES/plate.sh2", fault == Fault::cut_shape_file ? shape.substr(0, 1030) : shape);
    fm.put_file("DRAW/part7.cam", old_drawing);
    if (fault == Fault::no_jobplan) std::filesystem::remove(fm.drive_c + "/SHAPES/mill.jsf");
    if (fault == Fault::read_only_drawing) std::filesystem::permissions(fm.drive_c + "/DRAW/part7.cam", std::filesystem::perms::owner_read);
    // Assigned on each pass, so the flag is off for the other three faults even if an earlier pass
    // left it set.
    fm.m.fail_next_write = fault == Fault::failing_write;
    shell.batch_mode = 2;
    shell.source_path = "C:\\SHAPES\\plate.sh2";
    shell.cad_dir = "C:\\DRAW\\";
    shell.cad_name = "part7.cam";
    shell.dest_path = shell.cad_dir + shell.cad_name;
    fm.type("\r"); // the key for the reader's or writer's message
    run_to_cad();
    EXPECT_EQ(fm.get_file("DRAW/part7.cam"), old_drawing) << static_cast<int>(fault);
    // Batch runs return nothing, so the failure is read from the recorded batch result.
    EXPECT_TRUE(batch_run_failed()) << static_cast<int>(fault);
    fm.put_file("SHAPES/mill.jsf", jobplan);
    // The drawing must be writable again before the next pass, or the loop could not put the old
    // content back. The job plan above is restored for the same reason: one fault has removed it.
    std::filesystem::permissions(fm.drive_c + "/DRAW/part7.cam", std::filesystem::perms::owner_all);
  }
  // Listed after all four faults, so a temporary file left by one of them would appear as an extra
  // name. The order of a directory listing is unspecified, hence the sort.
  std::vector<std::string> drawings;
  for (const auto& entry : std::filesystem::directory_iterator(fm.drive_c + "/DRAW")) drawings.push_back(entry.path().filename());
  std::sort(drawings.begin(), drawings.end());
  EXPECT_EQ(drawings, (std::vector<std::string>{"part7.cam", "plate.cam"})) << "no temporary file is left";
}

TEST_F(Drivers, AFromCadRunGoesOnWhenTheChainFileCannotBeWritten) {
  fm.put_file("DRAW/plate3d.cam", example_file("plate3d.cam"));
  fm.put_file("dsKALDEX.csu", example_file("plate3d.csu"));
  read_settings("dsKALDEX.csu");
  settings.kaldex_chaining = 1;
  fm.put_file("frkaldex.bat", "rem the From CAD chain\r\n");
  fm.put_file("camchain.bat/in_the_way", ""); // a directory: the chain file cannot be created
  // The chosen drawing, a key for "Cannot open chain file", then the shape file and job plan.
  fm.type("plate3d\r\r\rmill\r");
  run_from_cad();
  // Before trying the chain file, the prompt resets the element store, and when the write fails it
  // makes the plane table again. The shape file written here shows whether the conversion still
  // starts from a sound state after that.
  const std::string chained = fm.get_file("SHAPES/plate3d.sh3");
  // An empty result would let the final comparison pass without proving anything.
  ASSERT_FALSE(chained.empty());

  // The same drawing without the chain gives the same shape file.
  settings.kaldex_chaining = 0;
  // The marker replaces the first result, so a second run that wrote nothing would be noticed. It
  // also brings up the replace question, which the "y" in the keys answers.
  fm.put_file("SHAPES/plate3d.sh3", "old");
  fm.type("plate3d\r\rymill\r");
  run_from_cad();
  EXPECT_TRUE(fm.get_file("SHAPES/plate3d.sh3") == chained);
}

} // namespace
} // namespace translator
