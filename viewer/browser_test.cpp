// The page in a real browser: headless Chromium loads it from a file: address and its script
// runs to the end (it marks the body data-viewer="ready" and fills in the status line).
// Skipped when no Chromium is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include "viewer/html_page.h"
#include "viewer/load_file.h"
#include "viewer/viewer_fixture_test.h"

namespace viewer {
namespace {

// The outer loop runs over names, so "chromium" in any of the directories wins over
// "google-chrome". An empty result makes the test skip.
std::string find_browser() {
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"}) {
      const std::string path = std::string(dir) + name;
      if (::access(path.c_str(), X_OK) == 0) return path;
    }
  }
  return "";
}

TEST(Browser, PageScriptRunsFromAFileAddress) {
  const std::string browser = find_browser();
  if (browser.empty()) GTEST_SKIP() << "no chromium installed (apt-get install -y chromium)";
  testing::Scratch s;
  const std::string examples = testing::source_dir() + "/examples/";
  ViewDrawing d;
  std::string error;
  ASSERT_EQ(load_file({examples + "plate.cam", examples + "plate2d.csu", examples + "mill.jsf", false}, d, error),
            LoadStatus::loaded)
      << error;
  testing::write_text(s.path("plate.html"), html_page(d));

  // A profile inside the scratch folder keeps the run away from the user's own browser profile and
  // settings.
  std::string command = "'" + browser +
                        "' --headless --disable-gpu --no-first-run --disable-background-networking "
                        "--disable-component-update --disable-sync --user-data-dir='" +
                        s.path("profile") + "'";
  // Chromium refuses to start as root while its sandbox is on.
  if (::geteuid() == 0) command += " --no-sandbox";
  // Returns the document as it stands after the script has run, which is what --dump-dom prints.
  // The browser's own messages go to a separate log so that they cannot mix with it. EXPECT is
  // used because ASSERT cannot return from a function that has a result.
  const auto dom_of = [&](const std::string& address) {
    const std::string run = command + " --dump-dom '" + address + "' > '" + s.path("dom.html") + "' 2> '" + s.path("browser.log") + "'";
    EXPECT_EQ(std::system(run.c_str()), 0) << run;
    return testing::read_text(s.path("dom.html"));
  };
  const std::string url = "file://" + s.path("plate.html");

  std::string dom = dom_of(url);
  EXPECT_NE(dom.find("data-viewer=\"ready\""), std::string::npos) << dom.substr(0, 2000);
  // This text exists only once the script has replaced the placeholder the page is written with.
  EXPECT_NE(dom.find("<span id=\"status\">28 elements, 4 of 4 layers shown</span>"), std::string::npos);
  // Untouched, the style keeps the spelling of the page; once the script sets it, the browser
  // writes it back as "display: inline;", as expected further down.
  EXPECT_NE(dom.find("<g class=\"order\" style=\"display:none\">"), std::string::npos);
  // The closing quote matters: the style sheet and the script also contain "layer-off", but not
  // followed by a double quote.
  EXPECT_EQ(dom.find("layer-off\""), std::string::npos);

  // Asked for by the address: the machining order shown, layers 1 (POCKET) and 3 hidden.
  dom = dom_of(url + "#order;hide=1,3");
  EXPECT_NE(dom.find("data-viewer=\"ready\""), std::string::npos) << dom.substr(0, 2000);
  EXPECT_NE(dom.find("<span id=\"status\">28 elements, 2 of 4 layers shown</span>"), std::string::npos);
  EXPECT_NE(dom.find("<g class=\"order\" style=\"display: inline;\">"), std::string::npos);
  EXPECT_NE(dom.find(">Hide machining order</button>"), std::string::npos);
  EXPECT_NE(dom.find("class=\"legend-item off\" data-layer=\"1\""), std::string::npos);
  size_t hidden_paths = 0;
  // The search text stops before the closing quote of the class, so it finds elements with and
  // without "layer-off" added.
  for (size_t at = dom.find("<path class=\"element"); at != std::string::npos; at = dom.find("<path class=\"element", at + 1)) {
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    // The quotes around the number keep layer 1 from matching a layer such as 10.
    const bool hidden_layer = tag.find("data-layer=\"1\"") != std::string::npos || tag.find("data-layer=\"3\"") != std::string::npos;
    EXPECT_EQ(tag.find("layer-off") != std::string::npos, hidden_layer) << tag;
    hidden_paths += hidden_layer ? 1 : 0;
  }
  EXPECT_EQ(hidden_paths, 14u); // the pocket's 8 elements and the 6 drilled holes
}

} // namespace
} // namespace viewer
