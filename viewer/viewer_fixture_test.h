// Shared by the viewer's tests: a scratch folder, small shape files built byte by byte, the
// shapeview program run as a process, and a check that a text is well-formed XML.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/testing/fake_machine.h"
#include "platform/le_bytes.h"
#include "translator/formats/shape_file_header.h"

namespace viewer::testing {

// A file that cannot be opened gives "", the same as an empty one.
inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode keeps \r\n as given. The stream closes on return, so a program started afterwards
// reads the whole text.
inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string source_dir() {
  const char* dir = std::getenv("PROJECT_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

// A scratch folder, removed at the end of the test.
struct Scratch {
  std::string dir = plat::testing::make_temp_dir();
  ~Scratch() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Sorted, because a directory iterator promises no order; folders are listed along with files.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The bytes of a shape file: a header, then records appended one by one.
struct ShapeBytes {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(translator::shape_header_size, 0);

  ShapeBytes(const std::string& version, const std::string& jobplan, int slots) {
    // The version starts at byte 128 and the job plan name at 144, so a version text must fit in
    // 16 bytes.
    std::copy(version.begin(), version.end(), bytes.begin() + 128);
    std::copy(jobplan.begin(), jobplan.end(), bytes.begin() + 144);
    for (int i = 0; i < slots; ++i) plat::put_u16le(&bytes[static_cast<size_t>(736 + 2 * i)], translator::tool_slot_word(i));
    const float extents[6] = {-1.0f, -2.0f, -5.0f, 11.0f, 7.5f, 0.0f};
    for (int i = 0; i < 6; ++i) plat::put_f32le(&bytes[static_cast<size_t>(938 + 4 * i)], extents[i]);
  }
  // A record of `size` bytes: tag, flags, kind, layer word, top, clear; the rest zero, points
  // set with point().
  size_t record(uint8_t kind, int size, uint8_t flags, uint16_t layer, float top, float clear) {
    // The tag byte stands in front of the record and is not part of size. The returned position is
    // that of the flags byte, from which the offsets passed to point() count. It is an index and
    // not a pointer because appending further records may move the buffer.
    bytes.push_back(kind);
    const size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(size), 0);
    bytes[at] = flags;
    bytes[at + 1] = kind;
    plat::put_u16le(&bytes[at + 8], layer);
    plat::put_f32le(&bytes[at + 12], top);
    plat::put_f32le(&bytes[at + 16], clear);
    return at;
  }
  // The 24 bytes must lie inside the record: a point at 44 ends at 68, exactly the size of a line
  // record.
  void point(size_t record_at, int offset, double x, double y, double z) {
    plat::put_f64le(&bytes[record_at + static_cast<size_t>(offset)], x);
    plat::put_f64le(&bytes[record_at + static_cast<size_t>(offset) + 8], y);
    plat::put_f64le(&bytes[record_at + static_cast<size_t>(offset) + 16], z);
  }
  // The tag 255 closes the record stream, so it goes in after the last record and before save().
  void end() { bytes.push_back(255); }
  void save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// A job plan with a spot drill (CAM layer 1), a drill of 6 mm (CAM layer 2) and the CAD
// layers given for CAM layers 1, 2, ...
inline std::string jobplan_text(const std::vector<std::string>& layers) {
  std::string t = "TEST JOB PLAN\nLINE 2\nLINE 3\nLINE 4\nLINE 5\nLINE 6\nLINE 7\n@TOOL DATA\n3\n1\n";
  t += "1\n1 SPOT 32000 0.0 0.0 10.0 0.0 90.0 0.0 0 0.0 0 1 0\nSPOTDR 1 1200.0 0.08\n0\n";
  t += "2\n2 DRILL 32000 0.0 0.0 6.0 0.0 118.0 0.0 0 0.0 0 1 0\nDRILL 2 900.0 0.12\n0\n";
  // The section line carries the last index, not the count: two layers give 1. The list must
  // therefore hold at least one name.
  t += "-1\nT1\nT2\n@CAD/CAM_LAYERS " + std::to_string(layers.size() - 1) + "\nCAM CAD\n";
  // Lines are numbered from 1, so {"WALL", "SLOT"} becomes 1~WALL and 2~SLOT.
  for (size_t i = 0; i < layers.size(); ++i) t += std::to_string(i + 1) + "~" + layers[i] + "\n";
  t += "END OF LAYERS\nDRILL 6 MM\n";
  return t;
}

// A closed contour of a line and a half circle on layer 1, and a drilled hole on tool layer 2.
inline ShapeBytes small_shape_file() {
  ShapeBytes f("v4.00", "T.JSF", 50);
  size_t r = f.record(1, 44, 0, 1, 0.0f, 5.0f); // the settings record
  f.point(r, 20, 0, 0, 0);
  r = f.record(2, 68, 0x01, 1, 0.0f, 5.0f);
  // Offset 20 is the end and 44 the start: the line runs from x 0 to x 10, and the arc below goes
  // from there back to 0, which closes the contour.
  f.point(r, 20, 10, 0, -5);
  f.point(r, 44, 0, 0, -5);
  // Flags 0x21 differ from the line's 0x01 by the bit that chains the arc to the element before
  // it.
  r = f.record(3, 102, 0x21, 1, 0.0f, 5.0f);
  f.point(r, 20, 0, 0, -5);
  f.point(r, 44, 10, 0, -5);
  f.point(r, 68, 5, 0, -5);
  plat::put_i16le(&f.bytes[r + 92], 1);
  plat::put_f64le(&f.bytes[r + 94], 5.0);
  // 0x8002 is bit 15, the tool layer mark, with layer number 2, the 6 mm drill of jobplan_text().
  r = f.record(1, 44, 0x01, 0x8002, 7.5f, 5.0f);
  f.point(r, 20, 5, 2.25, 0);
  f.end();
  return f;
}

struct ProgramRun {
  // Stays -1 when the program did not exit by itself, for example when a signal ended it.
  int status = -1;
  std::string out;
  std::string err;
};

// The programs' folder: PROJECT_BIN_DIR as CTest sets it, else bin/ beside this test's tests/.
inline std::string bin_dir() {
  const char* bin = std::getenv("PROJECT_BIN_DIR");
  if (bin != nullptr) return bin;
  // The link names the running test program, so its folder is tests/ and the folder above that
  // holds bin/.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}

// Runs the shapeview of this build with the arguments (each quoted for the shell).
inline ProgramRun run_shapeview(const std::vector<std::string>& args, const std::string& scratch_dir) {
  // Single quotes keep spaces and shell characters literal, so no argument may contain a single
  // quote itself.
  std::string command = "'" + bin_dir() + "/shapeview'";
  for (const std::string& a : args) command += " '" + a + "'";
  // The output files lie in the scratch folder only while the program runs; they are removed below
  // so that a later listing of the folder shows just what the program left.
  const std::string out = scratch_dir + "/.out", err = scratch_dir + "/.err";
  command += " > '" + out + "' 2> '" + err + "'";
  ProgramRun run;
  const int raw = std::system(command.c_str());
  // system() returns an encoded wait status, from which the exit code has to be extracted.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_text(out);
  run.err = read_text(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// "" when the text is well-formed XML (declaration, doctype, comments, CDATA, elements,
// quoted attributes, character references); otherwise what is wrong and where.
inline std::string xml_problem(const std::string& t) {
  // One pass over the text: i is the next unread position and open is the stack of element names
  // still to be closed, the innermost last.
  std::vector<std::string> open;
  size_t i = 0;
  bool root_seen = false;
  const auto name_char = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
  };
  // Takes the position of the & and accepts the five XML names and decimal numbers, with the
  // semicolon at most 10 characters on. Hexadecimal references such as &#x27; are refused.
  const auto reference_ok = [&](size_t at) {
    const size_t semi = t.find(';', at);
    if (semi == std::string::npos || semi - at > 10) return false;
    const std::string ref = t.substr(at + 1, semi - at - 1);
    if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") return true;
    if (ref.size() > 1 && ref[0] == '#')
      return ref.find_first_not_of("0123456789", 1) == std::string::npos;
    return false;
  };
  while (i < t.size()) {
    if (t[i] == '&') {
      if (!reference_ok(i)) return "bad reference at " + std::to_string(i);
      ++i;
      continue;
    }
    // Stricter than XML, which allows a bare > in text; the viewer escapes it, so a bare one shows
    // a text that was not escaped.
    if (t[i] == '>') return "stray > at " + std::to_string(i);
    if (t[i] != '<') {
      // Before and after the root element only white space may stand.
      if (open.empty() && !std::isspace(static_cast<unsigned char>(t[i]))) return "text outside the root at " + std::to_string(i);
      ++i;
      continue;
    }
    // Moves i past the end mark; when the mark is missing, i stays where it was and the caller
    // reports the problem.
    const auto skip_to = [&](const std::string& end) {
      const size_t at = t.find(end, i);
      if (at == std::string::npos) return false;
      i = at + end.size();
      return true;
    };
    if (t.compare(i, 4, "<!--") == 0) {
      if (!skip_to("-->")) return "open comment";
    } else if (t.compare(i, 9, "<![CDATA[") == 0) {
      if (open.empty() || !skip_to("]]>")) return "bad CDATA";
    } else if (t.compare(i, 2, "<?") == 0 || t.compare(i, 9, "<!DOCTYPE") == 0) {
      // The first > ends it, so a doctype with an internal subset in brackets does not fit this
      // check.
      if (!skip_to(">")) return "open declaration";
    } else if (t.compare(i, 2, "</") == 0) {
      size_t j = i + 2;
      while (j < t.size() && name_char(t[j])) ++j;
      const std::string name = t.substr(i + 2, j - i - 2);
      // The name must be that of the innermost open element: in <a><b></a> the end tag is reported
      // because b is still open.
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open at " + std::to_string(i);
      open.pop_back();
      while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
      if (j >= t.size() || t[j] != '>') return "bad end tag at " + std::to_string(i);
      i = j + 1;
    } else {
      size_t j = i + 1;
      while (j < t.size() && name_char(t[j])) ++j;
      const std::string name = t.substr(i + 1, j - i - 1);
      if (name.empty()) return "bad tag at " + std::to_string(i);
      // With an empty stack and a root already seen, a further element would be a second root.
      if (open.empty() && root_seen) return "second root at " + std::to_string(i);
      root_seen = true;
      for (;;) {
        while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
        if (j >= t.size()) return "open tag at " + std::to_string(i);
        if (t[j] == '>' || t.compare(j, 2, "/>") == 0) break;
        const size_t a = j;
        while (j < t.size() && name_char(t[j])) ++j;
        // The name, the = and the opening quote must follow each other directly. Spaces around the
        // =, which XML allows, and attributes without a value are reported.
        if (j == a || j + 1 >= t.size() || t[j] != '=' || (t[j + 1] != '"' && t[j + 1] != '\''))
          return "bad attribute in <" + name + "> at " + std::to_string(a);
        // Only the same quote character ends the value, so a ' may stand inside "...".
        const char quote = t[j + 1];
        const size_t close = t.find(quote, j + 2);
        if (close == std::string::npos) return "open attribute at " + std::to_string(a);
        for (size_t k = j + 2; k < close; ++k) {
          if (t[k] == '<') return "< in an attribute at " + std::to_string(k);
          if (t[k] == '&' && !reference_ok(k)) return "bad reference in an attribute at " + std::to_string(k);
        }
        j = close + 1;
      }
      // A self-closed element never goes on the stack, since no end tag will come for it.
      if (t[j] == '/') {
        i = j + 2;
      } else {
        open.push_back(name);
        i = j + 1;
      }
    }
  }
  if (!open.empty()) return "<" + open.back() + "> not closed";
  // Reached by an empty text or one with only white space, comments and declarations.
  if (!root_seen) return "no root element";
  return "";
}

} // namespace viewer::testing
