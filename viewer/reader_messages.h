// The readers' messages as the viewer reports them: one line each, with the staged DOS names
// of the files replaced by the paths the user gave. A message that ends a reader's step (it
// would wait for a key in shapexlat) ends the step here.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace viewer {

class ReaderMessages {
public:
  /// From now on `staged` (a DOS path) is shown as `shown` in messages.
  void rename(std::string staged, std::string shown);
  /// Runs a reader's step; false when it returned false or a message ended it.
  bool run(const std::function<bool()>& step);
  /// The last message, "" when there was none.
  const std::string& last() const { return last_; }

private:
  std::string restored(std::string text) const;

  std::vector<std::pair<std::string, std::string>> names_;
  std::string last_;
};

} // namespace viewer
