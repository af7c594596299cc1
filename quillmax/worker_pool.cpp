/*
 * Runs conversions in forked children and gathers their results in one poll loop. For each file
 * run_pool takes a scratch slot and start_worker forks with a pipe; the child converts, sends one
 * encoded record and exits. The parent collects bytes until end of file, then finish_worker reaps
 * the child and decodes the record, and the slot is free for the next file. Any stop level ends
 * new starts, and stop_running also sends SIGTERM to the workers still going.
 */
#include "quillmax/worker_pool.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "quillmax/interrupts.h"

namespace quillmax {
namespace {

namespace fs = std::filesystem;

// The longest wait in poll when nothing arrives, which also bounds how long a tick or a look at
// the stop level can be put off.
constexpr int tick_ms = 200;
constexpr size_t read_chunk = 65536;

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
  size_t slot = 0;         // which scratch folder it works in
  std::string bytes;       // the result record as it arrives
  bool terminated = false; // sent SIGTERM by a second interrupt
};

void write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A pipe holds a limited amount, so write may take only part of a long record; `done` marks
    // where to go on.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Serves both sides of the pipe: the child when the output's folder cannot be made, the parent
// when a worker did not start or died.
FileResult failed_result(const PlannedFile& file, const std::string& why) {
  FileResult r;
  r.input = file.input;
  r.output = file.output;
  r.status = FileStatus::failed;
  r.messages.push_back({MessageKind::error, why});
  return r;
}

// Empties a scratch folder, keeping the folder.
void empty_folder(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that one entry that cannot be removed does not end the loop over
    // the others.
    std::error_code remove_ec;
    fs::remove_all(it->path(), remove_ec);
  }
}

// The worker: the output's folder made, the conversion in the slot's scratch folder, the
// folder left empty, the result sent.
[[noreturn]] void run_worker(const PlannedFile& file, const std::string& scratch, int fd, const ConvertOne& convert) {
  reset_interrupts_in_worker();
  FileResult r;
  const fs::path folder = fs::path(file.output).parent_path();
  std::error_code ec;
  // A folder that already exists is no error here, which matters because several workers may make
  // the same one.
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    r = failed_result(file, "cannot make the folder " + folder.string() + ": " + ec.message());
  } else {
    ::setenv("TMPDIR", scratch.c_str(), 1);
    r = convert(file, scratch);
    empty_folder(scratch);
  }
  // A whole record makes the parent skip its own emptying of the folder, so the emptying has to
  // come before the sending.
  write_all(fd, encode_result(r));
  ::close(fd);
  // _exit flushes no stdio buffers and runs no exit handlers or static destructors, so output the
  // conversion printed is flushed by hand.
  std::fflush(nullptr);
  ::_exit(0);
}

bool start_worker(const PlannedFile& file, const std::string& scratch, const ConvertOne& convert, Worker& w,
                  std::string& error) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("cannot start a conversion: ") + std::strerror(errno);
    return false;
  }
  // The child gets a copy of unwritten stdio buffers and flushes them at its end, so text left
  // here would come out twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    error = std::string("cannot start a conversion: ") + std::strerror(errno);
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    run_worker(file, scratch, fds[1], convert);
  }
  ::close(fds[1]);
  // The parent's write end is closed by now and later workers cannot inherit it, so the read end
  // reaches end of file when this worker ends, however it ends.
  w.pid = pid;
  w.fd = fds[0];
  return true;
}

std::string how_it_ended(int status) {
  if (WIFSIGNALED(status)) return std::string("the conversion process ended by signal ") + strsignal(WTERMSIG(status));
  if (WIFEXITED(status)) return "the conversion process ended with status " + std::to_string(WEXITSTATUS(status));
  return "the conversion process ended";
}

// The worker's result once its pipe is closed. A worker that died without a whole record
// failed (or was stopped, when the run stopped it); what it left in its scratch folder is
// removed here.
FileResult finish_worker(const PlannedFile& file, Worker& w, const std::string& scratch) {
  int status = 0;
  while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(w.fd);
  FileResult r;
  // The record decides, not the exit status: a worker sent SIGTERM after delivering its whole
  // record keeps its own result.
  if (decode_result(w.bytes, r)) return r;
  empty_folder(scratch);
  if (w.terminated) {
    r = failed_result(file, "stopped by Ctrl-C before it finished; nothing written");
    r.status = FileStatus::stopped;
    return r;
  }
  return failed_result(file, how_it_ended(status) + " before it gave a result");
}

// The scratch folders of the run, one per worker slot, made when first needed and removed at
// the end.
struct ScratchSlots {
  std::string root;
  std::vector<std::string> folders;
  std::vector<bool> busy;

  // A free slot with its folder, or false with the reason.
  bool take(size_t& slot, std::string& error) {
    for (slot = 0; slot < folders.size(); ++slot)
      if (!busy[slot]) break;
    // A folder is added only when all the others are busy, so there are never more than `jobs` of
    // them: with 3 jobs and 100 files, at most 3.
    if (slot == folders.size()) {
      std::error_code ec;
      fs::create_directories(root, ec);
      std::string pattern = (fs::path(root) / ".quillmax-XXXXXX").string();
      if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot write in " + root + ": " + (ec ? ec.message() : std::strerror(errno));
        return false;
      }
      folders.push_back(pattern);
      busy.push_back(false);
    }
    busy[slot] = true;
    return true;
  }
  ~ScratchSlots() {
    for (const std::string& f : folders) {
      std::error_code ec;
      fs::remove_all(f, ec);
    }
  }
};

} // namespace

int available_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask counts only the processors this process is allowed: 2 when pinned to 2 of
  // 16. The online count is the fallback when the call fails.
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

size_t run_pool(const std::vector<PlannedFile>& files, const std::vector<size_t>& todo, int jobs,
                const std::string& scratch_root, const ConvertOne& convert, const PoolCallbacks& callbacks) {
  const int wake = watch_interrupts();
  ScratchSlots slots{scratch_root.empty() ? std::string(".") : scratch_root, {}, {}};
  std::vector<Worker> running;
  size_t next = 0;
  bool terminate_sent = false;
  for (;;) {
    while (next < todo.size() && static_cast<int>(running.size()) < jobs && stop_level() == StopLevel::none) {
      const size_t index = todo[next++];
      Worker w;
      w.index = index;
      std::string error;
      if (slots.take(w.slot, error) && start_worker(files[index], slots.folders[w.slot], convert, w, error)) {
        running.push_back(std::move(w));
      } else {
        // When take failed, `slot` equals busy.size() and there is nothing to free; when the fork
        // failed, the slot was already marked busy.
        if (w.slot < slots.busy.size()) slots.busy[w.slot] = false;
        callbacks.finished(index, failed_result(files[index], error));
      }
    }
    if (running.empty()) break;
    if (stop_level() == StopLevel::stop_running && !terminate_sent) {
      for (Worker& w : running) {
        ::kill(w.pid, SIGTERM);
        w.terminated = true;
      }
      terminate_sent = true;
    }

    std::vector<pollfd> fds;
    // fds[i] belongs to running[i], and the wake descriptor goes last; the loops below rely on
    // this order.
    for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
    if (wake >= 0) fds.push_back({wake, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), tick_ms);
    // After EINTR the revents are still 0, so the turn reads nothing but still ticks and sees a
    // new stop level.
    if (ready < 0 && errno != EINTR) break;
    if (wake >= 0 && (fds.back().revents & POLLIN) != 0) {
      char drain[64];
      // Bytes left unread would make every later poll return at once.
      while (::read(wake, drain, sizeof drain) > 0) {
      }
    }
    // Backwards, because erasing shifts the later workers down: with three, removing 1 moves 2
    // into its place, already handled, and fds[0] still matches running[0].
    for (size_t i = running.size(); i-- > 0;) {
      // A worker that dies without writing may show POLLHUP alone.
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      Worker& w = running[i];
      char chunk[read_chunk];
      // One read a turn; a longer record stays readable and the next poll returns at once. A
      // result of 0 is end of file.
      const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
      if (n > 0) {
        w.bytes.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      const FileResult r = finish_worker(files[w.index], w, slots.folders[w.slot]);
      slots.busy[w.slot] = false;
      // Copied first, as the erase leaves `w` no longer referring to this worker.
      const size_t index = w.index;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      callbacks.finished(index, r);
    }
    if (callbacks.tick) callbacks.tick();
  }
  return next;
}

} // namespace quillmax
