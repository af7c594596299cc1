/*
 * Prints one prefixed line per call, escaping the text before it is formatted.
 */
#include "quillmax/error_line.h"

#include <cstdio>

#include "translator/core/printable_text.h"

namespace quillmax {

void error_line(const std::string& text) {
  std::fprintf(stderr, "quillmax: %s\n", translator::escape_control_bytes(text).c_str());
}

} // namespace quillmax
