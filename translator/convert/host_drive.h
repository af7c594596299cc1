// The private drive of a job that names host files: a fresh folder that is drive C: of a
// machine of the run's own while the run lasts. The inputs are copied there under DOS names,
// the output is written there by the translator's writers and, once complete, put in its host
// place in one step. The folder and everything in it are removed at the end.
//
// This is the one place above the platform that touches host files, on behalf of the front
// ends that work with host paths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host_output.h"
#include "platform/machine.h"

namespace translator {

class HostDrive {
public:
  HostDrive();
  ~HostDrive();
  HostDrive(const HostDrive&) = delete;
  HostDrive& operator=(const HostDrive&) = delete;

  /// False when no folder could be made (then nothing else works).
  bool ready() const { return !folder_.empty(); }
  /// Copies the host file `from` to C:\`name`; false with a one-line reason.
  bool stage(const std::string& from, const std::string& name, std::string& error) const;
  /// Puts the complete file C:\`name` at the host path `to` through the platform's host output
  /// writer (refused over the run's `inputs` and over what is no regular file); false with a
  /// one-line reason, `to` untouched.
  bool publish(const std::string& name, const std::string& to, const std::vector<plat::HostFileId>& inputs,
               std::string& error) const;

private:
  std::string folder_;
  std::unique_ptr<plat::Machine> machine_;
  plat::Machine* outer_ = nullptr;
};

/// True when the host path names an existing file or folder.
bool host_file_exists(const std::string& path);
/// The regular host file in `folder` whose name equals `name` without regard to case, as DOS
/// finds it; "" when there is none.
std::string host_file_in(const std::string& folder, const std::string& name);
/// host_file_in for the folder of the host file `beside`.
std::string host_file_beside(const std::string& beside, const std::string& name);

} // namespace translator
