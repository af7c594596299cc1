#include "translator/core/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos_file.h"
#include "translator/core/field_scan.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr int line_limit = 80; // characters read per line; a longer line counts as several

// Reads the settings file line by line; once the file has ended every read fails and leaves
// its field as it is.
struct SettingsReader {
  plat::TextFile file;
  std::string line;

  bool next() { return plat::text_gets(file, line, line_limit + 1); }

  void read_int(int16_t& field) {
    if (next()) field = leading_int(line);
  }
  void read_real(double& field) {
    if (next()) field = leading_real(line);
  }
  // A text ends at a NUL byte, as the field holds it. Trailing control bytes and bytes from
  // 0x80 up (the line end among them) are dropped, then at most `capacity` - 1 characters are
  // kept, and what the cut leaves at the end is dropped the same way: a saved text then reads
  // back as it was saved.
  template <size_t capacity> void read_text(char (&field)[capacity]) {
    if (!next()) return;
    line.resize(std::min(line.size(), line.find('\0')));
    const auto trimmed = [this](size_t length) {
      while (length > 0) {
        unsigned char c = static_cast<unsigned char>(line[length - 1]);
        if (c >= 0x20 && c < 0x80) break;
        --length;
      }
      return length;
    };
    const size_t length = trimmed(std::min(trimmed(line.size()), capacity - 1));
    std::memset(field, 0, capacity);
    std::memcpy(field, line.data(), length);
  }
  // Reads `count` ranges (none when it is 0 or less); only the first max_ranges are kept,
  // further ones are read and passed over so the following lines stay in step.
  void read_ranges(int16_t count, std::array<LayerRange, max_ranges>& ranges) {
    for (int i = 0; i < count; ++i) {
      LayerRange range = i < max_ranges ? ranges[i] : LayerRange{};
      read_int(range.low);
      read_int(range.high);
      if (i < max_ranges) ranges[i] = range;
    }
  }
};

void reset_settings() {
  ConversionSettings defaults;
  defaults.spare_ranges_a = settings.spare_ranges_a;
  defaults.spare_ranges_b = settings.spare_ranges_b;
  defaults.layer_ranges = settings.layer_ranges;
  settings = defaults;
}

int16_t kept_range_count(int16_t count) { return std::min<int16_t>(count, max_ranges); }

std::string format(const char* fmt, auto... values) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, fmt, values...);
  return buffer;
}

void write_ranges(std::string& out, int16_t count, const std::array<LayerRange, max_ranges>& ranges) {
  for (int i = 0; i < count; ++i) out += format("%d\n%d\n", ranges[i].low, ranges[i].high);
}

} // namespace

ConversionSettings default_settings() {
  ConversionSettings s;
  s.tool_slot_count = tool_slot_count_for(s.use_3d_shape);
  return s;
}

void read_settings(const std::string& path) {
  reset_settings();
  SettingsReader in;
  if (plat::text_open_read(path, in.file) != plat::dos_ok) {
    settings.tool_slot_count = tool_slot_count_for(settings.use_3d_shape);
    return;
  }
  ConversionSettings& s = settings;
  in.read_int(s.use_3d_shape);
  in.read_int(s.no_sort);
  in.read_real(s.connect_tolerance);
  in.read_int(s.max_elements);
  if (s.max_elements < 1) s.max_elements = 2000;
  in.read_int(s.spare_range_count_a);
  in.read_int(s.layer_range_count);
  in.read_int(s.spare_range_count_b);
  in.read_int(s.use_jobplan_layers);
  in.read_int(s.depth_hole_full);
  for (double* field : {&s.z_clear, &s.profile_z_offset, &s.prof_top, &s.hole_z_offset, &s.depth_hole,
                        &s.peck_ratio, &s.mesh_connect_dist})
    in.read_real(*field);
  in.read_ranges(s.spare_range_count_a, s.spare_ranges_a);
  in.read_ranges(s.layer_range_count, s.layer_ranges);
  in.read_ranges(s.spare_range_count_b, s.spare_ranges_b);
  s.spare_range_count_a = kept_range_count(s.spare_range_count_a);
  s.layer_range_count = kept_range_count(s.layer_range_count);
  s.spare_range_count_b = kept_range_count(s.spare_range_count_b);
  for (int16_t& word : s.spare_words) in.read_int(word);
  in.read_text(s.kaldex_extension);
  in.read_int(s.max_ref_planes);
  in.read_int(s.kaldex_chaining);
  in.read_text(s.from_chain_name);
  in.read_text(s.to_chain_name);
  in.read_int(s.kaldex_decimals);
  plat::text_close(in.file);
  s.tool_slot_count = tool_slot_count_for(s.use_3d_shape);
}

bool save_settings(const std::string& path) {
  const ConversionSettings& s = settings;
  char head[512];
  std::snprintf(head, sizeof head, "%d\n%d\n%g\n%d\n%d\n%d\n%d\n%d\n%d\n%g\n%g\n%g\n%g\n%g\n%g\n%g\n",
                s.use_3d_shape, s.no_sort, s.connect_tolerance, s.max_elements,
                kept_range_count(s.spare_range_count_a), kept_range_count(s.layer_range_count),
                kept_range_count(s.spare_range_count_b), s.use_jobplan_layers, s.depth_hole_full, s.z_clear,
                s.profile_z_offset, s.prof_top, s.hole_z_offset, s.depth_hole, s.peck_ratio,
                s.mesh_connect_dist);
  std::string out = head;
  write_ranges(out, kept_range_count(s.spare_range_count_a), s.spare_ranges_a);
  write_ranges(out, kept_range_count(s.layer_range_count), s.layer_ranges);
  write_ranges(out, kept_range_count(s.spare_range_count_b), s.spare_ranges_b);
  for (int16_t word : s.spare_words) out += format("%d\n", word);
  out += std::string(s.kaldex_extension) + "\n";
  out += format("%d\n%d\n", s.max_ref_planes, s.kaldex_chaining);
  out += std::string(s.from_chain_name) + "\n";
  out += std::string(s.to_chain_name) + "\n";
  out += format("%d\n", s.kaldex_decimals);

  plat::TextFile file;
  std::string temporary;
  bool saved = plat::text_create_temporary(path, temporary, file) == plat::dos_ok;
  if (saved) {
    plat::text_write(file, out);
    saved = plat::text_commit(file, temporary, path) == plat::dos_ok;
  }
  if (!saved) {
    report_notice("ERROR saving Settings file!");
    return false;
  }
  return true;
}

} // namespace translator
