// The one way the host tools (shapeview, dxf2cam, cam2dxf) write an output file: whole or not at
// all. The output is written beside the file it becomes, under a fresh name (a leading dot, so
// no DOS program sees it), flushed to the disk, and renamed into place only when complete; a
// failure removes it and leaves an old output untouched.
//
// An output that names a link goes to the file the link points to (the link stays), as the DOS
// file layer replaces a file. Only regular files are ever written: a directory, a device, a FIFO,
// a socket or a link to no file is refused, and so is a read-only file and a file the run reads
// (compared by device and inode, so another name or a link to it is refused too). Writing into a
// device or a FIFO would hand its reader a partial output whenever the run fails half-way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The identity of a file: its device and inode.
struct HostFileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const HostFileId&) const = default;
};

/// The identity of the file a host path names (links followed); false when there is none.
bool host_file_id(const std::string& path, HostFileId& id);
/// The identities of those paths that name a file (empty paths and missing files left out).
std::vector<HostFileId> host_file_ids(const std::vector<std::string>& paths);

/// An output on its way: the temporary file beside the file it becomes.
struct HostOutput {
  std::string path;   // the output as named
  std::string target; // the file it becomes: `path`, or the file a link at `path` points to
  std::string temp;   // the temporary file; empty once committed or discarded
};

/// Checks the output (see above) and creates its empty temporary file, with the permissions of
/// the file it replaces or of a new file. False with a one-line reason in `error` (naming the
/// path), nothing made.
bool host_output_begin(const std::string& path, const std::vector<HostFileId>& inputs, HostOutput& out,
                       std::string& error);
/// Writes `text` into the temporary file. False with `error` set.
bool host_output_write(const HostOutput& out, std::string_view text, std::string& error);
/// Flushes the temporary file to the disk and renames it into place. False with `error` set;
/// the temporary file is removed then.
bool host_output_commit(HostOutput& out, std::string& error);
/// Removes the temporary file of an output that will not be completed.
void host_output_discard(HostOutput& out);

/// The three steps at once: `text` becomes the file at `path`, or nothing changes.
bool write_host_output(const std::string& path, std::string_view text, const std::vector<HostFileId>& inputs,
                       std::string& error);

} // namespace plat
