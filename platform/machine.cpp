/*
 * Keeps the process's current Machine and carries out console text, bell, screen flush and exit on
 * it. Each service looks the machine up when called, so a newly installed one takes effect at
 * once.
 */
#include "platform/machine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/open_file.h"
#include "platform/terminal.h"

namespace plat {

namespace {

// Not owned: an installed machine must outlive its use here.
Machine* current = nullptr;
std::unique_ptr<Machine> fallback; // the memory-only default, made on first use

} // namespace

Machine::Machine() {
  on_input_end = [] { machine_exit(130); };
}

// Defined here because destroying the file list needs the complete OpenFile type.
Machine::~Machine() = default; // open files close with their records

Machine& machine() {
  if (!current) {
    // After machine_install(nullptr) this destroys the previous default, so references to it must
    // not be kept.
    fallback = std::make_unique<Machine>();
    current = fallback.get();
  }
  return *current;
}

void machine_install(Machine* m) { current = m; }

void console_write(const std::string& text) {
  Machine& m = machine();
  if (m.terminal) {
    terminal_write_text(m.terminal, text.data(), text.size());
  } else if (m.host_stdout) {
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
  } else {
    m.console_output += text;
  }
}

void bell_ring() {
  Machine& m = machine();
  ++m.bell_count;
  if (m.terminal) terminal_bell(m.terminal);
}

void screen_flush() {
  Machine& m = machine();
  if (m.terminal) terminal_draw(m.terminal, m.screen, m.mouse);
}

void machine_exit(int code) {
  Machine& m = machine();
  if (m.terminal) terminal_restore(m.terminal);
  fflush(stdout);
  std::exit(code);
}

void machine_exit_with_error(int code, const std::string& line) {
  Machine& m = machine();
  // Restoring first puts the error line on the normal screen, not the alternate one that is about
  // to vanish.
  if (m.terminal) terminal_restore(m.terminal);
  fflush(stdout);
  const std::string text = line + "\n";
  fwrite(text.data(), 1, text.size(), stderr);
  fflush(stderr);
  std::exit(code);
}

} // namespace plat
