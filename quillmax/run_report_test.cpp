/*
 * Checks both reports against one set of three results: a converted part with counts, a failed one
 * and one not started. Most checks look for fragments of the text, so they depend on exact spacing
 * and key order. The JSON is also parsed as a whole if python3 can be run.
 */
#include "quillmax/run_report.h"

#include <gtest/gtest.h>

#include "quillmax/quillmax_fixture_test.h"

namespace quillmax {
namespace {

std::vector<FileResult> results() {
  FileResult ok;
  // Quotes, angle brackets, an ampersand and a tab are there to need escaping in one report or the
  // other.
  ok.input = "in/plate \"A\".cam";
  ok.output = "out/plate \"A\".sh2";
  ok.status = FileStatus::converted;
  ok.messages = {{MessageKind::warning, "layer <TEXT> & co\tnot taken"}};
  ok.counts.known = true;
  ok.counts.elements = {{"arc", 4}, {"line", 6}};
  ok.counts.contours_closed = 1;
  ok.counts.holes = 3;
  ok.picture = "<svg class=\"picture\"></svg>";
  FileResult bad;
  // A byte that is never valid in UTF-8, followed by a valid two-byte letter: the first has to be
  // replaced and the second kept.
  bad.input = std::string("in/\xff\xc3\xa4.cam");
  bad.status = FileStatus::failed;
  bad.messages = {{MessageKind::error, "not a drawing"}};
  FileResult later;
  later.input = "in/z.cam";
  later.status = FileStatus::not_started;
  return {ok, bad, later};
}

// The JSON is checked by a JSON reader of its own (Python's), when there is one.
TEST(RunReport, JsonIsValidAndHoldsEveryRecord) {
  const std::string json = json_report(results(), {"sh2", "out", true, 2.5});
  EXPECT_NE(json.find("\"input\": \"in/plate \\\"A\\\".cam\""), std::string::npos) << json;
  EXPECT_NE(json.find("layer <TEXT> & co\\u0009not taken"), std::string::npos);
  EXPECT_NE(json.find("\"in/\\ufffd\xc3\xa4.cam\""), std::string::npos);
  EXPECT_NE(json.find("\"elements\": {\"arc\": 4, \"line\": 6}, \"contours\": {\"closed\": 1, \"open\": 0}, \"holes\": 3"),
            std::string::npos);
  EXPECT_NE(json.find("\"elements\": null"), std::string::npos);
  // No result is up to date, yet its key is expected with 0.
  EXPECT_NE(json.find("\"converted\": 1, \"failed\": 1, \"up_to_date\": 0, \"not_started\": 1"), std::string::npos);
  EXPECT_NE(json.find("\"interrupted\": true"), std::string::npos);

  testing::Scratch s;
  // The skip leaves the test here, after the fragment checks have run.
  if (testing::run_command("python3 -c 'import json'", s).status != 0) GTEST_SKIP() << "no python3 to read the JSON";
  testing::write_text(s.path("r.json"), json);
  const testing::ProgramRun r = testing::run_command(
      "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(len(d[\"files\"]), d[\"files\"][1][\"status\"])' " +
          testing::quoted(s.path("r.json")),
      s);
  EXPECT_EQ(r.status, 0) << r.err;
  // Three records, and "failed" is the status of the second one, not an outcome of the command.
  EXPECT_EQ(r.out, "3 failed\n");
}

TEST(RunReport, HtmlRowsCarryPictureCountsAndEscapedMessages) {
  const std::string html = html_report(results(), {"sh2", "out", false, 1.0});
  EXPECT_NE(html.find("<td class=\"picture\"><svg class=\"picture\"></svg></td>"), std::string::npos);
  EXPECT_NE(html.find("layer &lt;TEXT&gt; &amp; co"), std::string::npos);
  // The sum over the kinds, 4 arcs and 6 lines.
  EXPECT_NE(html.find("<b>10 elements</b>"), std::string::npos);
  EXPECT_NE(html.find("data-status=\"failed\""), std::string::npos);
  EXPECT_NE(html.find("data-status=\"not_started\""), std::string::npos);
  // The summary line uses the names with spaces and has no "up to date", as no file has that
  // status.
  EXPECT_NE(html.find("3 inputs, 1 converted, 1 failed, 1 not started"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

} // namespace
} // namespace quillmax
