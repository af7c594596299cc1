// The shape file reader of To CAD runs on any bytes, then the KALDEX writer, then the written
// drawing read back. The first byte's bit 0 chooses a 3-D run; the rest is the shape file. The
// job plan a shape file names is found as C:\MILL.JSF, the example's.
//
// What the writer wrote must come back: no line longer than the reader's pieces, and every
// element record outside pattern definitions that the grammar can carry read back as one
// element by a run of the same dimension.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "translator/convert/conversion.h"
#include "translator/formats/kaldex_format.h"
#include "translator/geometry/element.h"

namespace {

bool starts_with(const std::string& line, const char* word) {
  const std::string w = std::string(word) + " ";
  return line.compare(0, w.size(), w) == 0;
}

// How many points a SPLINE record may hold (besides the tangents its code announces).
constexpr int spline_point_limit = 80;

// Element records outside pattern definitions, one per line that starts with its keyword, that
// the grammar can carry: a 2-D run makes no helices, a spline needs 1 to 80 points, a polyline
// a node. A polyline is written in its 3-D form whatever the file, so a 2-D run reads it as
// other points, and a 2-D drawing with one has no count to compare (`comparable` cleared).
// False when a line is too long for the reader.
bool count_records(const std::string& text, bool three_d, int& records, bool& comparable, std::string& long_line) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > translator::max_cad_line) {
      long_line = line;
      return false;
    }
    lines.push_back(line);
  }
  bool in_definition = false;
  records = 0;
  comparable = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (starts_with(line, "PATDEF")) in_definition = true;
    if (line == "ENDDEF") in_definition = false;
    if (in_definition) continue;
    for (const char* keyword : {"POINT", "ARC", "ELLIPSE"}) {
      if (starts_with(line, keyword)) ++records;
    }
    if (starts_with(line, "LINE")) {
      // A polyline is "LINE" and its start point, then a node a line. (A line record too long
      // for one line goes on with its next number at the start of the next line instead.)
      const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
      const bool node_follows = !next.empty() && next[0] == ' ';
      const bool polyline = line.back() == ',' && (next.empty() || node_follows);
      if (polyline && !three_d) comparable = false;
      if (!polyline || node_follows) ++records;
    }
    if (starts_with(line, "HELIX") && three_d) ++records;
    if (starts_with(line, "SPLINE")) {
      // The tangents stand on the SPLINE line, each point starts a line of its own with a tab;
      // the record's lines follow until the next keyword.
      int points = 0;
      for (size_t k = i + 1; k < lines.size() && !lines[k].empty() && !std::isalpha(static_cast<unsigned char>(lines[k][0])); ++k) {
        if (lines[k][0] == '\t') ++points;
      }
      if (points >= 1 && points <= spline_point_limit) ++records;
    }
  }
  return true;
}

std::string example_jobplan() {
  std::ifstream in(EXAMPLE_JOBPLAN, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace translator;
  if (size < 1) return 0;
  static const std::string jobplan = example_jobplan();
  fuzz::fuzz_machine();
  fuzz::begin_run();
  const bool three_d = (data[0] & 1) != 0;
  fuzz::put_file("MILL.JSF", reinterpret_cast<const uint8_t*>(jobplan.data()), jobplan.size());
  const std::string source = three_d ? "IN.SH3" : "IN.SH2";
  fuzz::put_file(source, data + 1, size - 1);
  ConversionJob job;
  job.source = "C:\\" + source;
  job.destination = "C:\\OUT.CAM";
  job.jobplan_folder = "C:\\";
  job.settings = ConversionSettings{};
  job.settings.use_3d_shape = three_d ? 1 : 0;
  bool written = false;
  try {
    const ConversionStatus status = convert_to_cad(job).status;
    if (status == ConversionStatus::fatal_error) fuzz::invariant_failed("a fatal end");
    written = status == ConversionStatus::converted;
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  if (!written) return 0;

  const std::string text = fuzz::fuzz_machine().get_file("OUT.CAM");
  int records = 0;
  bool comparable = true;
  std::string long_line;
  if (!count_records(text, three_d, records, comparable, long_line)) fuzz::invariant_failed("line too long for the reader: " + long_line);
  fuzz::begin_run();
  ConversionJob back;
  back.source = "C:\\OUT.CAM";
  back.settings = job.settings;
  back.layer_entries = LayerEntries::one_entry;
  back.geometry_steps = false;
  int elements = -1;
  try {
    const ConversionResult read = convert_from_cad(back);
    if (read.status == ConversionStatus::fatal_error) fuzz::invariant_failed("a fatal end reading back");
    if (read.status == ConversionStatus::converted || read.status == ConversionStatus::nothing_transferred) {
      elements = 0;
      for (const auto& [kind, count] : read.counts->elements_per_kind) {
        if (kind != kind_pattern) elements += count;
      }
    }
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  if (comparable && elements >= 0 && elements != records) {
    fuzz::invariant_failed(std::to_string(records) + " element records written, " + std::to_string(elements) +
                           " elements read back");
  }
  return 0;
}
