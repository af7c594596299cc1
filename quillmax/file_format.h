// The file formats quillmax converts between, told by the file's extension (in any case).
#pragma once

#include <string>
#include <string_view>

namespace quillmax {

enum class FileFormat { dxf, cam, sh2, sh3, svg, html, unknown };

/// The format of a host path by its extension; unknown for any other extension or none.
FileFormat format_of_path(const std::string& path);
/// The format named on the command line ("sh2", ".sh2", "SH2", ...); unknown for other names.
FileFormat format_named(std::string_view name);
/// The extension of a format, with its dot, in lower case (".sh2").
const char* extension_of(FileFormat f);
/// A format a conversion can start from: a drawing or a shape file.
bool is_source_format(FileFormat f);
/// A shape file, 2-D or 3-D.
bool is_shape_format(FileFormat f);
/// Whether a file of format `from` converts to `to`. Every source converts to every other
/// format; a file is not converted to its own format.
bool pair_supported(FileFormat from, FileFormat to);

} // namespace quillmax
