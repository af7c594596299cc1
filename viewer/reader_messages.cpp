#include "viewer/reader_messages.h"

#include "platform/machine.h"
#include "translator/shell/screen.h"

namespace viewer {

namespace {

constexpr int message_columns = 60; // "press any key" stands from column 60 on

// Thrown from the key wait that follows a message; carries the message row.
struct MessageShown {
  std::string text;
};

std::string message_row() {
  const plat::Machine& m = plat::machine();
  std::string text;
  for (int col = 0; col < message_columns; ++col)
    text += static_cast<char>(m.screen.cells[static_cast<size_t>(translator::status_row * plat::screen_cols + col)].ch);
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

} // namespace

void ReaderMessages::rename(std::string staged, std::string shown) {
  names_.emplace_back(std::move(staged), std::move(shown));
}

std::string ReaderMessages::restored(std::string text) const {
  for (const auto& [staged, shown] : names_) {
    for (size_t at = text.find(staged); at != std::string::npos; at = text.find(staged, at + shown.size()))
      text.replace(at, staged.size(), shown);
  }
  return text;
}

bool ReaderMessages::run(const std::function<bool()>& step) {
  plat::Machine& m = plat::machine();
  const std::function<void()> before = m.on_input_end;
  m.on_input_end = [] { throw MessageShown{message_row()}; };
  bool ok = false;
  try {
    ok = step();
  } catch (const MessageShown& shown) {
    last_ = restored(shown.text);
  }
  m.on_input_end = before;
  return ok;
}

} // namespace viewer
