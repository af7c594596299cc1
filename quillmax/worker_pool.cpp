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

constexpr int tick_ms = 200;
constexpr size_t read_chunk = 65536;

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
  std::string scratch;
  std::string bytes;
  bool terminated = false; // sent SIGTERM by a second interrupt
};

void write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The scratch folder of one worker, beside the output (its folder made first).
bool make_scratch(const std::string& output, std::string& scratch, std::string& error) {
  const fs::path folder = fs::path(output).parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  std::string pattern = ((folder.empty() ? fs::path(".") : folder) / ".quillmax-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot write in " + (folder.empty() ? std::string(".") : folder.string()) + ": " + std::strerror(errno);
    return false;
  }
  scratch = pattern;
  return true;
}

FileResult failed_result(const PlannedFile& file, const std::string& why) {
  FileResult r;
  r.input = file.input;
  r.output = file.output;
  r.status = FileStatus::failed;
  r.messages.push_back({MessageKind::error, why});
  return r;
}

[[noreturn]] void run_worker(const PlannedFile& file, const std::string& scratch, int fd, const ConvertOne& convert) {
  reset_interrupts_in_worker();
  ::setenv("TMPDIR", scratch.c_str(), 1);
  write_all(fd, encode_result(convert(file, scratch)));
  ::close(fd);
  std::fflush(nullptr);
  ::_exit(0);
}

bool start_worker(const PlannedFile& file, size_t index, const ConvertOne& convert, Worker& w, std::string& error) {
  if (!make_scratch(file.output, w.scratch, error)) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("cannot start a conversion: ") + std::strerror(errno);
    return false;
  }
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
    run_worker(file, w.scratch, fds[1], convert);
  }
  ::close(fds[1]);
  w.pid = pid;
  w.fd = fds[0];
  w.index = index;
  return true;
}

std::string how_it_ended(int status) {
  if (WIFSIGNALED(status)) return std::string("the conversion process ended by signal ") + strsignal(WTERMSIG(status));
  if (WIFEXITED(status)) return "the conversion process ended with status " + std::to_string(WEXITSTATUS(status));
  return "the conversion process ended";
}

// The worker's result once its pipe is closed; a worker that died without a whole record
// failed (or was stopped, when the run stopped it).
FileResult finish_worker(const PlannedFile& file, Worker& w) {
  int status = 0;
  while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(w.fd);
  std::error_code ec;
  fs::remove_all(w.scratch, ec);
  FileResult r;
  if (!w.bytes.empty() && decode_result(w.bytes, r)) return r;
  if (w.terminated) {
    r = failed_result(file, "stopped by Ctrl-C before it finished; nothing written");
    r.status = FileStatus::stopped;
    return r;
  }
  return failed_result(file, how_it_ended(status) + " before it gave a result");
}

} // namespace

int available_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

size_t run_pool(const std::vector<PlannedFile>& files, const std::vector<size_t>& todo, int jobs,
                const ConvertOne& convert, const PoolCallbacks& callbacks) {
  const int wake = watch_interrupts();
  std::vector<Worker> running;
  size_t next = 0;
  bool terminate_sent = false;
  for (;;) {
    while (next < todo.size() && static_cast<int>(running.size()) < jobs && stop_level() == StopLevel::none) {
      const size_t index = todo[next++];
      Worker w;
      std::string error;
      if (start_worker(files[index], index, convert, w, error)) {
        running.push_back(std::move(w));
      } else {
        if (!w.scratch.empty()) {
          std::error_code ec;
          fs::remove_all(w.scratch, ec);
        }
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
    for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
    if (wake >= 0) fds.push_back({wake, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), tick_ms);
    if (ready < 0 && errno != EINTR) break;
    if (wake >= 0 && (fds.back().revents & POLLIN) != 0) {
      char drain[64];
      while (::read(wake, drain, sizeof drain) > 0) {
      }
    }
    for (size_t i = running.size(); i-- > 0;) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      Worker& w = running[i];
      char chunk[read_chunk];
      const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
      if (n > 0) {
        w.bytes.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      const FileResult r = finish_worker(files[w.index], w);
      const size_t index = w.index;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      callbacks.finished(index, r);
    }
    if (callbacks.tick) callbacks.tick();
  }
  return next;
}

} // namespace quillmax
