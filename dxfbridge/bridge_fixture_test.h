// Shared pieces of the bridge's tests: a scratch folder, running the built programs, DXF files
// written with dxflib from entity records, and entities compared by where they lie in the world.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "dxfbridge/dxf_reader.h"
#include "dxfbridge/dxf_writer.h"
#include "platform/testing/fake_machine.h"

namespace dxfbridge::testing {

namespace fs = std::filesystem;

// The status stays -1 when no pipe could be opened or when the shell did not end by a normal exit.
// A program the shell cannot find gives 127 instead.
struct ProgramRun {
  int status = -1;
  std::string output; // standard output and standard error
};

// Nothing is expanded between single quotes, so only the quote itself needs work: it closes the
// string, adds an escaped quote and opens the string again. The name it's becomes 'it'\''s'.
inline std::string shell_quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The shell runs the command, so callers quote their arguments with shell_quoted first. The
// redirection is put at the end of the text and so covers just the last command of a list.
inline ProgramRun run_command(const std::string& command) {
  ProgramRun r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[256];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, got);
  // The output is read to its end before this call; closing the pipe earlier could end a program
  // that is still writing.
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A file that can't be opened gives an empty string, just as an empty file does; a test that cares
// about the difference must check that the file exists.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream is closed at the end of the statement, so the bytes have left its buffer
// before a program started next reads the file.
inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An unset variable gives an empty string, because a std::string must not be built from a null
// pointer. run_program then looks for the program directly under the root folder.
inline std::string bin_dir() {
  const char* bin = std::getenv("PROJECT_BIN_DIR");
  return bin != nullptr ? bin : "";
}

inline std::string source_dir() {
  const char* source = std::getenv("PROJECT_SOURCE_DIR");
  return source != nullptr ? source : "";
}

// The Python that has Debian's python3-ezdxf, and whether it has it.
inline const char* const ezdxf_python = "/usr/bin/python3";
// A failed import and a missing interpreter both end with a status other than 0, so both count as
// not installed. Each call starts a new process.
inline bool ezdxf_installed() { return run_command(std::string(ezdxf_python) + " -c 'import ezdxf'").status == 0; }
inline const char* const ezdxf_missing = "python3-ezdxf is not installed (apt-get install python3-ezdxf)";

// Runs a script of dxfbridge/testdata with ezdxf's Python, its arguments quoted.
inline ProgramRun run_ezdxf_script(const std::string& script, const std::vector<std::string>& args) {
  std::string command = std::string(ezdxf_python) + " " + shell_quoted(source_dir() + "/dxfbridge/testdata/" + script);
  for (const std::string& a : args) command += " " + shell_quoted(a);
  return run_command(command);
}

// Runs a program of build/bin with its arguments, each quoted.
inline ProgramRun run_program(const std::string& program, const std::vector<std::string>& args) {
  // The program's path is quoted like the arguments, so a build folder with a space in its name
  // works.
  std::string command = shell_quoted(bin_dir() + "/" + program);
  for (const std::string& a : args) command += " " + shell_quoted(a);
  return run_command(command);
}

// GoogleTest makes a new fixture object for each test and calls TearDown after a failed assertion
// too, so the folder goes away with its test.
class BridgeTest : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override { dir = plat::testing::make_temp_dir(); }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Files of the folder, for checking that a failed run left nothing behind.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order; sorting lets a test compare the list
    // with a literal one.
    std::sort(names.begin(), names.end());
    return names;
  }
  // ASSERT_TRUE needs a function that returns void. On failure it leaves just this helper, and the
  // calling test runs on. The counts of substituted entities are dropped.
  void write_dxf(const std::string& name, const DxfDrawing& d, DxfVersion v = DxfVersion::r2000) {
    SkipCounts substituted;
    std::string error;
    ASSERT_TRUE(write_dxf_file(d, v, path(name), substituted, error)) << error;
  }
  // EXPECT_TRUE is used because this function returns a value; after a failed read the caller gets
  // the drawing as the reader left it.
  DxfDrawing read_dxf(const std::string& name) {
    DxfDrawing d;
    std::string error;
    EXPECT_TRUE(read_dxf_file(path(name), d, error)) << error;
    return d;
  }
};

// Entity builders.
inline DxfEntity point_at(Vec3 p) {
  DxfEntity e;
  e.kind = EntityKind::point;
  e.a = p;
  return e;
}
inline DxfEntity line_from(Vec3 a, Vec3 b) {
  DxfEntity e;
  e.kind = EntityKind::line;
  e.a = a;
  e.b = b;
  return e;
}
// The centre is in the object coordinate system of n, not in world coordinates. Angles are in
// degrees, and world_numbers takes the arc as running upwards from a1 to a2.
inline DxfEntity arc_at(Vec3 c, double r, double a1, double a2, Vec3 n = {0, 0, 1}) {
  DxfEntity e;
  e.kind = EntityKind::arc;
  e.a = c;
  e.radius = r;
  e.angle1 = a1;
  e.angle2 = a2;
  e.extrusion = n;
  return e;
}
inline DxfEntity circle_at(Vec3 c, double r, Vec3 n = {0, 0, 1}) {
  DxfEntity e = arc_at(c, r, 0, 0, n);
  e.kind = EntityKind::circle;
  return e;
}
// Unlike an arc, the centre is in world coordinates, and t1 and t2 are ellipse parameters in
// radians. The major axis is a vector from the centre.
inline DxfEntity ellipse_at(Vec3 c, Vec3 major, double ratio, double t1, double t2, Vec3 n = {0, 0, 1}) {
  DxfEntity e;
  e.kind = EntityKind::ellipse;
  e.a = c;
  e.b = major;
  e.ratio = ratio;
  e.angle1 = t1;
  e.angle2 = t2;
  e.extrusion = n;
  return e;
}
// The vertices are world points when is_3d is set, and n then has no effect on world_numbers;
// otherwise they lie in the object coordinate system of n.
inline DxfEntity polyline_of(std::vector<PolylineVertex> v, bool closed, bool is_3d, Vec3 n = {0, 0, 1}) {
  DxfEntity e;
  e.kind = EntityKind::polyline;
  e.vertices = std::move(v);
  e.closed = closed;
  e.is_3d = is_3d;
  e.extrusion = n;
  return e;
}
// world_numbers scales the tangents to unit length, so just their directions count in a
// comparison.
inline DxfEntity fit_spline(std::vector<Vec3> points, Vec3 t1 = {}, Vec3 t2 = {}) {
  DxfEntity e;
  e.kind = EntityKind::spline;
  e.fit_points = std::move(points);
  e.start_tangent = t1;
  e.end_tangent = t2;
  return e;
}
// The insertion point is in object coordinates and the rotation in degrees.
inline DxfEntity insert_of(const std::string& block, Vec3 at, double rotation, Vec3 scale) {
  DxfEntity e;
  e.kind = EntityKind::insert;
  e.block = block;
  e.a = at;
  e.rotation = rotation;
  e.scale = scale;
  return e;
}

// Where an entity lies, as numbers in world coordinates: equal entities give equal numbers
// whatever object coordinate system or axis order describes them.
inline std::vector<double> world_numbers(const DxfEntity& e) {
  std::vector<double> v;
  auto add = [&](const Vec3& p) {
    v.push_back(p.x);
    v.push_back(p.y);
    v.push_back(p.z);
  };
  const Frame f = ocs_frame(e.extrusion);
  constexpr double rad = std::numbers::pi / 180.0;
  switch (e.kind) {
  case EntityKind::point: add(e.a); break;
  case EntityKind::line:
    add(e.a);
    add(e.b);
    break;
  case EntityKind::arc:
  case EntityKind::circle: {
    add(frame_to_world(f, e.a));
    v.push_back(e.radius);
    add(f.z);
    // A circle ends here with 7 numbers, since its angles mean nothing; an arc goes on to 16.
    if (e.kind == EntityKind::circle) break;
    // The end is raised above the start by full turns: 350 to 10 becomes 350 to 370, whose middle
    // is 360 and not 180.
    double a2 = e.angle2;
    while (a2 <= e.angle1) a2 += 360.0;
    // The middle point is needed because two ends alone do not tell an arc from the rest of its
    // circle.
    for (double t : {e.angle1, (e.angle1 + a2) / 2, a2})
      add(frame_to_world(f, e.a + Vec3{e.radius * std::cos(t * rad), e.radius * std::sin(t * rad), 0}));
    break;
  }
  case EntityKind::ellipse: {
    add(e.a);
    double t2 = e.angle2;
    while (t2 <= e.angle1) t2 += 2 * std::numbers::pi;
    // Five points stand in for the axis and the ratio, so an ellipse described from its other axis
    // can still compare equal.
    for (int k = 0; k <= 4; ++k) add(ellipse_point(e, e.angle1 + (t2 - e.angle1) * k / 4));
    break;
  }
  case EntityKind::polyline:
    v.push_back(e.closed ? 1 : 0);
    for (const PolylineVertex& p : e.vertices) {
      add(e.is_3d ? p.p : frame_to_world(f, p.p));
      v.push_back(p.bulge);
    }
    break;
  case EntityKind::spline:
    for (const Vec3& p : e.fit_points) add(p);
    add(unit(e.start_tangent));
    add(unit(e.end_tangent));
    break;
  case EntityKind::insert:
    add(frame_to_world(f, e.a));
    // The rotation becomes a direction, so 0 and 360 degrees give the same numbers.
    add(frame_to_world(f, {std::cos(e.rotation * rad), std::sin(e.rotation * rad), 0}));
    add(e.scale);
    break;
  }
  return v;
}

// Single precision: what a KALDEX number keeps.
inline bool same_within_single(double a, double b) {
  // The allowance is 2e-6 for values up to 1 and grows with them: near 1000 it is 0.002. A NaN
  // never matches, not even another NaN.
  return std::fabs(a - b) <= 2e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Entities are compared in order, and the first difference ends the comparison with a message for
// the test's output.
inline ::testing::AssertionResult same_entities(const std::vector<DxfEntity>& got, const std::vector<DxfEntity>& want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " entities instead of " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    // The kind is compared before the numbers because it decides what each number means.
    if (got[i].kind != want[i].kind)
      return ::testing::AssertionFailure() << "entity " << i << " has kind " << static_cast<int>(got[i].kind)
                                           << " instead of " << static_cast<int>(want[i].kind);
    if (got[i].layer != want[i].layer)
      return ::testing::AssertionFailure() << "entity " << i << " is on layer " << got[i].layer << " not "
                                           << want[i].layer;
    if (got[i].block != want[i].block)
      return ::testing::AssertionFailure() << "entity " << i << " inserts " << got[i].block << " not " << want[i].block;
    const std::vector<double> a = world_numbers(got[i]);
    const std::vector<double> b = world_numbers(want[i]);
    // Polylines with different vertex counts stop here, which also keeps b[k] below within range.
    if (a.size() != b.size())
      return ::testing::AssertionFailure() << "entity " << i << " has " << a.size() << " numbers, not " << b.size();
    for (size_t k = 0; k < a.size(); ++k)
      if (!same_within_single(a[k], b[k]))
        return ::testing::AssertionFailure() << "entity " << i << " number " << k << " is " << a[k] << " not " << b[k];
  }
  return ::testing::AssertionSuccess();
}

} // namespace dxfbridge::testing
