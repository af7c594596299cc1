// Service 3: a string on the text screen through the video BIOS operations.
#include "helpermodule/services.h"

#include "platform/video.h"

namespace ioaux {

void write_string(uint8_t attr, std::string_view text, int column, int row) {
  if (row < 0 || row >= plat::screen_rows || column < 0) return;
  // The text stays on its row: characters past the last column are dropped.
  for (char ch : text) {
    if (column >= plat::screen_cols) break;
    plat::video_set_cursor(row, column);
    ++column;
    plat::video_write_cell(static_cast<uint8_t>(ch), attr, 1);
  }
}

} // namespace ioaux
