#include "viewer/load_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_header.h"
#include "translator/formats/shape_file_reader.h"
#include "translator/geometry/view_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/core/conversion_settings.h"
#include "translator/geometry/geometry_steps.h"
#include "translator/core/settings_file.h"
#include "translator/core/shell_state.h"
#include "viewer/reader_messages.h"

namespace viewer {

namespace fs = std::filesystem;
namespace tr = translator;

namespace {

constexpr const char* staged_drawing = "SOURCE.CAM";
constexpr const char* staged_shape_2d = "SOURCE.SH2";
constexpr const char* staged_shape_3d = "SOURCE.SH3";
constexpr const char* staged_settings = "SETTINGS.CSU";
constexpr const char* staged_jobplan = "JOBPLAN.JSF";
constexpr const char* default_settings_name = "dsKALDEX.csu";
constexpr size_t version_offset = 128;

enum class FileKind { shape, drawing, unknown };

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

FileKind kind_of(const std::string& path, std::string& extension) {
  extension = lower(fs::path(path).extension().string());
  if (extension == ".sh2" || extension == ".sh3") return FileKind::shape;
  if (extension == ".cam") return FileKind::drawing;
  return FileKind::unknown;
}

// The private folder that drive C: of the readers stands for; removed with everything in it.
struct StagingFolder {
  std::string path;
  StagingFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/shapeview-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) path = name.data();
  }
  ~StagingFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
};

// A machine of the viewer's own, made the process's machine while the readers run: their
// DOS file calls reach the staging folder as drive C:.
struct ReaderMachine {
  plat::Machine m;
  explicit ReaderMachine(const std::string& drive_c) {
    m.drives.host_root[2] = drive_c;
    m.drives.current_drive = 2;
    plat::machine_install(&m);
  }
  ~ReaderMachine() { plat::machine_install(nullptr); }
  ReaderMachine(const ReaderMachine&) = delete;
  ReaderMachine& operator=(const ReaderMachine&) = delete;
};

bool readable_file(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    error = path + ": no such file";
    return false;
  }
  if (fs::is_directory(st)) {
    error = path + ": is a directory";
    return false;
  }
  if (!fs::is_regular_file(st)) { // a FIFO would block the open for good
    error = path + ": is not a regular file (a FIFO or a device)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  return true;
}

bool stage(const std::string& from, const StagingFolder& folder, const std::string& name, std::string& error) {
  std::error_code ec;
  fs::copy_file(from, folder.path + "/" + name, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = from + ": " + ec.message();
    return false;
  }
  return true;
}

// The entry of a folder whose name equals `name` without regard to case, as DOS finds it.
std::string find_beside(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && lower(it->path().filename().string()) == lower(name)) return it->path().string();
  }
  return "";
}

std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// The header of a shape file, checked to be one: version text "v..." or "3d..." with a number.
bool read_shape_header(const std::string& path, tr::ShapeHeader& header, bool& three_d, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  if (static_cast<size_t>(in.gcount()) < header.size()) {
    error = path + ": not a shape file (shorter than a shape file's 1024-byte header)";
    return false;
  }
  const auto at = [&](size_t i) { return static_cast<char>(header[version_offset + i]); };
  const bool two_d_text = at(0) == 'v' && std::isdigit(static_cast<unsigned char>(at(1)));
  three_d = at(0) == '3' && at(1) == 'd' && std::isdigit(static_cast<unsigned char>(at(2)));
  if (!two_d_text && !three_d) {
    error = path + ": not a shape file (its header holds no shape file version)";
    return false;
  }
  return true;
}

// The settings: the file given, else "dsKALDEX.csu" of the current folder as shapexlat reads
// it at start-up, else the built-in defaults.
bool read_run_settings(const LoadRequest& request, const StagingFolder& folder, ViewDrawing& out, std::string& error) {
  std::string from = request.settings;
  if (from.empty()) from = find_beside(".", default_settings_name);
  if (from.empty()) {
    tr::read_settings("C:\\NOSUCH.CSU"); // resets to the defaults
    out.settings_from = built_in_settings;
    return true;
  }
  if (!readable_file(from, error) || !stage(from, folder, staged_settings, error)) return false;
  tr::read_settings(std::string("C:\\") + staged_settings);
  out.settings_from = from;
  return true;
}

void reset_tables() {
  tr::init_view_table();
  tr::init_pattern_table();
  tr::store_reset();
  tr::init_plane_table();
}

LoadStatus load_shape(const LoadRequest& request, const StagingFolder& folder, ReaderMessages& messages,
                      ViewDrawing& out, std::string& error) {
  tr::ShapeHeader header;
  bool three_d = false;
  if (!read_shape_header(request.file, header, three_d, error)) return LoadStatus::failed;
  if (!read_run_settings(request, folder, out, error)) return LoadStatus::failed;
  // The file's variant decides, whatever the settings say: a 3-D file is never converted as
  // an old 2-D one.
  tr::settings.use_3d_shape = three_d ? 1 : 0;
  tr::settings.tool_slot_count = three_d ? 100 : 50;
  reset_tables();

  const std::string jobplan_name = tr::shape_jobplan_name(header);
  std::string jobplan = request.jobplan;
  if (jobplan.empty() && !jobplan_name.empty()) jobplan = find_beside(folder_of(request.file), jobplan_name);
  if (jobplan.empty()) {
    error = request.file + ": the job plan \"" + jobplan_name +
            "\" it names is not beside it (name one with --jobplan)";
    return LoadStatus::failed;
  }
  if (jobplan_name.empty()) {
    error = request.file + ": its header names no job plan, so none can be read for it";
    return LoadStatus::failed;
  }
  if (!readable_file(jobplan, error) || !stage(jobplan, folder, jobplan_name, error)) return LoadStatus::failed;
  messages.rename("C:\\" + jobplan_name, jobplan);

  const std::string staged = three_d ? staged_shape_3d : staged_shape_2d;
  if (!stage(request.file, folder, staged, error)) return LoadStatus::failed;
  messages.rename("C:\\" + staged, request.file);
  tr::shell.shape_dir = "C:\\";
  tr::shell.batch_mode = 2; // the job plan's name is known: it is not asked for
  const std::string staged_path = "C:\\" + staged;
  if (!messages.run([&] { return tr::read_shape_file(staged_path); })) {
    error = request.file + ": " + messages.joined();
    return LoadStatus::failed;
  }
  const std::string settings_from = out.settings_from;
  out = view_from_shape_file(header, three_d);
  out.settings_from = settings_from;
  out.jobplan_from = jobplan;
  return LoadStatus::loaded;
}

LoadStatus load_drawing(const LoadRequest& request, const StagingFolder& folder, ReaderMessages& messages,
                        ViewDrawing& out, std::string& error) {
  ViewDrawing info;
  if (!read_run_settings(request, folder, info, error)) return LoadStatus::failed;
  reset_tables();
  if (!request.jobplan.empty()) {
    if (!readable_file(request.jobplan, error) || !stage(request.jobplan, folder, staged_jobplan, error))
      return LoadStatus::failed;
    messages.rename(std::string("C:\\") + staged_jobplan, request.jobplan);
    tr::shell.jobplan_path = std::string("C:\\") + staged_jobplan;
    if (!messages.run([] { return tr::read_jobplan_for_import(); })) {
      error = messages.joined();
      return LoadStatus::failed;
    }
    tr::shell.jobplan_path = staged_jobplan;
  }
  if (!stage(request.file, folder, staged_drawing, error)) return LoadStatus::failed;
  messages.rename(std::string("C:\\") + staged_drawing, request.file);
  bool empty = false;
  const bool read = messages.run([&] {
    tr::build_import_layer_entries();
    if (!tr::kaldex_open_drawing(std::string("C:\\") + staged_drawing)) return false;
    empty = tr::kaldex_read_drawing() == tr::DrawingRead::out_of_memory || (tr::element_count < 1 && tr::pattern_count < 1);
    tr::kaldex_close_drawing();
    return true;
  });
  if (!read) {
    error = request.file + ": " + (messages.joined().empty() ? std::string("cannot be opened") : messages.joined());
    return LoadStatus::failed;
  }
  if (empty) {
    error = request.file + ": not a drawing (No elements have been transferred.)";
    return LoadStatus::failed;
  }
  if (!request.raw && !messages.run([] { return tr::run_geometry_steps(); })) {
    error = request.file + ": " +
            (messages.joined().empty() ? std::string("mesh bridging could not add a line") : messages.joined());
    return LoadStatus::failed;
  }
  out = view_from_drawing();
  out.settings_from = info.settings_from;
  out.jobplan_from = request.jobplan;
  out.raw = request.raw;
  return LoadStatus::loaded;
}

} // namespace

LoadStatus load_file(const LoadRequest& request, ViewDrawing& out, std::string& error) {
  std::string extension;
  const FileKind kind = kind_of(request.file, extension);
  if (kind == FileKind::unknown) {
    error = request.file + ": unknown extension \"" + extension + "\" (a shape file .sh2 or .sh3, or a drawing .cam)";
    return LoadStatus::failed;
  }
  if (!readable_file(request.file, error)) return LoadStatus::failed;
  StagingFolder folder;
  if (folder.path.empty()) {
    error = "cannot make a staging folder for the readers";
    return LoadStatus::failed;
  }
  ReaderMachine machine(folder.path);
  ReaderMessages messages;
  const LoadStatus status = kind == FileKind::shape ? load_shape(request, folder, messages, out, error)
                                                    : load_drawing(request, folder, messages, out, error);
  if (status == LoadStatus::loaded) {
    out.file_name = fs::path(request.file).filename().string();
    out.reader_messages = messages.messages();
  }
  return status;
}

} // namespace viewer
