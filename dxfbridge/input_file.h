// Reading a whole input file of the bridge. Only a regular file is read: a FIFO would block
// the program, a directory or a device such as /dev/zero has no end a drawing could have.
#pragma once

#include <string>

namespace dxfbridge {

/// Reads the file at the host path `path` into `text`. False with `error` set (one line) when
/// it cannot be opened or read, or is no regular file.
bool read_input_file(const std::string& path, std::string& text, std::string& error);

} // namespace dxfbridge
