// Writing an output file whole or not at all: the text goes to a new file with a unique
// temporary name in the destination's folder, which replaces the destination only when all of
// it was written. A failed write leaves no partial file and an old destination untouched.
#pragma once

#include <string>

namespace viewer {

/// Writes `text` to the host path; false with a one-line reason in `error` when it failed.
bool write_output_file(const std::string& path, const std::string& text, std::string& error);

} // namespace viewer
