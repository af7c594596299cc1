/*
 * Turns the command's options into a list of planned conversions, runs the pending ones through
 * the worker pool and reports the outcome. Every file gets a FileResult first, and the pool's
 * callbacks replace those entries as files finish. The same results then feed the reports, the
 * summary and the exit status. Console lines and the progress line share standard error, so both
 * go through Console, which erases the progress line before printing anything else.
 */
#include "quillmax/convert_command.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host_output.h"
#include "quillmax/convert_file.h"
#include "quillmax/error_line.h"
#include "quillmax/interrupts.h"
#include "quillmax/plan.h"
#include "quillmax/progress_line.h"
#include "quillmax/run_report.h"
#include "quillmax/worker_pool.h"

namespace quillmax {
namespace {

constexpr size_t default_width = 80;

size_t terminal_width() {
  winsize ws{};
  // One column is left free, so 80 columns give 79. A line that wrapped could not be erased by a
  // carriage return, which goes back only to the start of the current row. Requiring more than one
  // column keeps the width above zero.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 1) return ws.ws_col - 1;
  return default_width - 1;
}

// Standard error: the lines of finished files, with the progress line below them on a
// terminal.
struct Console {
  bool terminal = ::isatty(STDERR_FILENO) == 1;
  bool line_shown = false;

  void clear_progress() {
    // line_shown is set only on a terminal, so these control codes stay out of redirected output.
    if (line_shown) std::fputs("\r\033[K", stderr);
    line_shown = false;
  }
  void print(const std::string& line) {
    clear_progress();
    error_line(line);
  }
  void show_progress(const Progress& p) {
    if (!terminal) return;
    std::fprintf(stderr, "\r\033[K%s", progress_line(p, terminal_width()).c_str());
    std::fflush(stderr);
    line_shown = true;
  }
};

// Prints warnings even for a file that succeeded, but only the first error of a failed one. Notes
// are not printed here.
void print_result(Console& console, const FileResult& r) {
  for (const Message& m : r.messages)
    if (m.kind == MessageKind::warning) console.print(r.input + ": warning: " + m.text);
  if (r.status == FileStatus::failed) console.print(r.input + ": " + first_error(r));
}

// Gives a planning problem the form of a failed conversion, so reports, counts and the exit status
// treat both alike.
FileResult problem_result(const PlanProblem& p) {
  FileResult r;
  r.input = p.file;
  r.status = FileStatus::failed;
  r.messages.push_back({MessageKind::error, p.what});
  return r;
}

bool write_reports(const Options& o, const std::vector<FileResult>& results, const RunSummary& summary,
                   Console& console) {
  bool ok = true;
  std::vector<std::string> read;
  for (const FileResult& r : results) read.push_back(r.input);
  // The jobplan and settings are read by the conversions too, so their ids go to the report writer
  // along with those of the inputs.
  read.push_back(o.inputs.jobplan);
  read.push_back(o.inputs.settings);
  const std::vector<plat::HostFileId> inputs = plat::host_file_ids(read);
  for (const std::string& path : o.reports) {
    const bool html = std::filesystem::path(path).extension() == ".html";
    std::string error;
    if (!plat::write_host_output(path, html ? html_report(results, summary) : json_report(results, summary), inputs, error)) {
      // One report that cannot be written does not keep the others from being tried.
      console.print(error);
      ok = false;
    }
  }
  return ok;
}

std::string summary_line(const std::vector<FileResult>& results, bool interrupted) {
  size_t n[5] = {};
  // The counters are indexed by the numeric value of FileStatus, so reordering that enum would
  // change what the summary says. Values 3 and 4 are added together as not converted.
  for (const FileResult& r : results) ++n[static_cast<int>(r.status)];
  std::string line = std::string(interrupted ? "interrupted: " : "") + std::to_string(n[0]) + " converted, " +
                     std::to_string(n[1]) + " failed, " + std::to_string(n[2]) + " up to date";
  const size_t left = n[3] + n[4];
  if (left > 0) line += ", " + std::to_string(left) + " not converted (a second run converts the rest)";
  return line;
}

} // namespace

int run_convert_command(const Options& o) {
  const bool many = !o.out_dir.empty();
  ConversionPlan plan;
  if (many) {
    plan = plan_conversions(o.files, o.to, o.out_dir, o.force);
  } else {
    // The single form needs two entries in files, input then output. It is never marked up to
    // date, so it always runs.
    plan.files.push_back({o.files[0], o.files[1], false});
  }
  Console console;
  std::vector<FileResult> results;
  for (const PlanProblem& p : plan.problems) {
    results.push_back(problem_result(p));
    print_result(console, results.back());
  }
  // Problems come first in results, so planned file i is at first_planned + i. With two problems,
  // planned file 0 is results[2].
  const size_t first_planned = results.size();
  std::vector<size_t> todo;
  for (size_t i = 0; i < plan.files.size(); ++i) {
    FileResult r;
    r.input = plan.files[i].input;
    r.output = plan.files[i].output;
    // A pending file keeps not_started unless the pool reports it finished, which is how files
    // left over after an interrupt get counted.
    r.status = plan.files[i].up_to_date ? FileStatus::up_to_date : FileStatus::not_started;
    results.push_back(r);
    if (!plan.files[i].up_to_date) todo.push_back(i);
  }

  const bool html_report_wanted = [&] {
    for (const std::string& r : o.reports)
      if (std::filesystem::path(r).extension() == ".html") return true;
    return false;
  }();
  const ConvertOne convert = [&](const PlannedFile& f, const std::string& scratch) {
    return convert_file({f.input, f.output, o.inputs, !o.reports.empty(), html_report_wanted}, scratch);
  };
  Progress progress{0, todo.size(), 0, 0.0};
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  PoolCallbacks callbacks;
  callbacks.finished = [&](size_t index, const FileResult& r) {
    results[first_planned + index] = r;
    ++progress.done;
    if (r.status == FileStatus::failed) ++progress.failed;
    // Printing erases the progress line, so it is drawn again afterwards with the new counts.
    print_result(console, r);
    progress.seconds = elapsed();
    if (many) console.show_progress(progress);
  };
  // Keeps the elapsed time current between finished files.
  callbacks.tick = [&] {
    progress.seconds = elapsed();
    if (many) console.show_progress(progress);
  };
  const int jobs = o.jobs > 0 ? o.jobs : available_cores();
  if (many) console.show_progress(progress);
  // For a single file this is the output's folder, or an empty string when the output is named
  // without one.
  const std::string scratch_root = many ? o.out_dir : std::filesystem::path(o.files[1]).parent_path().string();
  run_pool(plan.files, todo, jobs, scratch_root, convert, callbacks);
  const bool interrupted = stop_level() != StopLevel::none;

  console.clear_progress();
  const std::string to_name = o.to == FileFormat::unknown ? "" : extension_of(o.to) + 1; // without the dot
  // Reports are written after an interrupt as well, with the results reached so far.
  const bool reports_ok = write_reports(o, results, {to_name, o.out_dir, interrupted, elapsed()}, console);
  if (interrupted || (many && console.terminal)) console.print(summary_line(results, interrupted));
  // An interrupt outranks failures in the exit status, and a failed file or an unwritten report
  // both give exit_failures.
  if (interrupted) return exit_interrupted;
  for (const FileResult& r : results)
    if (r.status == FileStatus::failed) return exit_failures;
  return reports_ok ? exit_ok : exit_failures;
}

} // namespace quillmax
