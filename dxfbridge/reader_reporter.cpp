#include "dxfbridge/reader_reporter.h"

#include "translator/core/reporter.h"

namespace dxfbridge {
namespace {

// The reporter interface is a table of plain functions: what they record lives here, for the
// one ReaderReporter installed at a time.
std::vector<std::string> shown;
translator::Reporter previous{};

void show_message(std::string_view text, translator::MessageKind) { shown.emplace_back(text); }
void progress(int) {}
bool tracing() { return false; }
void trace(std::string_view) {}
translator::FileNameAnswer ask_file_name(std::string&, std::string_view, std::string_view) {
  return translator::FileNameAnswer::cancelled;
}
void fatal_end(int exit_code) { throw ReaderFatalEnd{exit_code}; }

} // namespace

ReaderReporter::ReaderReporter() {
  shown.clear();
  previous = translator::install_reporter({show_message, progress, tracing, trace, ask_file_name, fatal_end});
}

ReaderReporter::~ReaderReporter() { translator::install_reporter(previous); }

const std::vector<std::string>& ReaderReporter::messages() const { return shown; }

} // namespace dxfbridge
