/*
 * Looks formats up in one table of extensions that serves both directions, from a path or a typed
 * name to a format and from a format to its extension. The predicates below decide which pairs a
 * conversion may join.
 */
#include "quillmax/file_format.h"

#include <array>
#include <filesystem>
#include <string>

#include "translator/core/ascii.h"

namespace quillmax {
namespace {

struct FormatName {
  FileFormat format;
  const char* extension;
};

constexpr std::array<FormatName, 6> format_names{{
    {FileFormat::dxf, ".dxf"},
    {FileFormat::cam, ".cam"},
    {FileFormat::sh2, ".sh2"},
    {FileFormat::sh3, ".sh3"},
    {FileFormat::svg, ".svg"},
    {FileFormat::html, ".html"},
}};

// The extension must carry its dot to match a row.
FileFormat format_of_extension(std::string_view extension) {
  const std::string lower = translator::lowercase(std::string(extension));
  for (const FormatName& n : format_names)
    if (lower == n.extension) return n.format;
  return FileFormat::unknown;
}

} // namespace

FileFormat format_of_path(const std::string& path) {
  return format_of_extension(std::filesystem::path(path).extension().string());
}

// Adds the dot when it is not typed, so "SH2" and ".sh2" both end at the ".sh2" row.
FileFormat format_named(std::string_view name) {
  if (name.empty() || name.front() == '.') return format_of_extension(name);
  return format_of_extension("." + std::string(name));
}

const char* extension_of(FileFormat f) {
  for (const FormatName& n : format_names)
    if (n.format == f) return n.extension;
  return "";
}

bool is_source_format(FileFormat f) {
  return f == FileFormat::dxf || f == FileFormat::cam || is_shape_format(f);
}

bool is_shape_format(FileFormat f) { return f == FileFormat::sh2 || f == FileFormat::sh3; }

// Pictures fail as `from` because they are no source format; sh2 to sh3 passes.
bool pair_supported(FileFormat from, FileFormat to) {
  return is_source_format(from) && to != FileFormat::unknown && from != to;
}

} // namespace quillmax
