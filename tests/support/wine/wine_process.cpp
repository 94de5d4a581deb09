#include "support/wine/wine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "support/eventually.h"

namespace cvn::test {
namespace {

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
};

Pipe MakePipe() {
  int ends[2];
  Checked(pipe2(ends, O_CLOEXEC), "pipe2");
  return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// Wine's own helpers may inherit a pipe, so its end cannot be waited for.
void ReadLines(const std::stop_token& stop, const UniqueFd& pipe,
               const WineProcess::LineSink& sink) {
  constexpr int kStopCheckMs = 20;
  std::string line;
  while (true) {
    pollfd readable = {pipe.get(), POLLIN, 0};
    if (poll(&readable, 1, kStopCheckMs) <= 0) {
      if (stop.stop_requested()) return;
      continue;
    }
    char buffer[4096];
    const ssize_t size = read(pipe.get(), buffer, sizeof buffer);
    if (size <= 0) return;
    for (const char c : std::string_view(buffer, size)) {
      if (c == '\n') {
        sink(std::exchange(line, {}));
      } else if (c != '\r') {
        line += c;
      }
    }
  }
}

// Looks without reaping, so that the pid stays ours until the destructor.
siginfo_t StatusOf(pid_t pid) {
  siginfo_t status = {};
  waitid(P_PID, pid, &status, WEXITED | WNOHANG | WNOWAIT);
  return status;
}

}  // namespace

std::string WindowsPath(const std::filesystem::path& path) {
  std::string text = "Z:" + std::filesystem::absolute(path).string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

WineProcess::WineProcess(const std::string& program, const std::vector<std::string>& arguments,
                         LineSink on_output, LineSink on_error) {
  if (!std::getenv("VHID_DIR")) throw std::runtime_error("run this inside scripts/with-wine");
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<std::string> command = {"wine", Folder() / program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  Pipe input = MakePipe();
  Pipe output = MakePipe();
  Pipe error = MakePipe();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read_end.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write_end.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, error.write_end.get(), STDERR_FILENO);
  const int failure = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) throw std::system_error(failure, std::generic_category(), "starting wine");

  input_ = std::move(input.write_end);
  output_reader_ = std::jthread(ReadLines, std::move(output.read_end), std::move(on_output));
  error_reader_ = std::jthread(ReadLines, std::move(error.read_end), std::move(on_error));
}

WineProcess::~WineProcess() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::filesystem::path WineProcess::Folder() { return CVN_SOURCE_DIR "/build/windows/bin"; }

void WineProcess::WriteLine(const std::string& line) const {
  const std::string text = line + '\n';
  Checked(write(input_.get(), text.data(), text.size()), "writing to the Wine process");
}

bool WineProcess::HasExited() const { return StatusOf(pid_).si_pid != 0; }

std::chrono::nanoseconds WineProcess::CpuTime() const {
  clockid_t clock = 0;
  clock_getcpuclockid(pid_, &clock);
  timespec time = {};
  Checked(clock_gettime(clock, &time), "clock_gettime");
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::optional<int> WineProcess::Finish() {
  input_ = UniqueFd();
  if (!Eventually([this] { return HasExited(); })) return std::nullopt;
  // Joins the readers, so that every line has been delivered.
  output_reader_ = {};
  error_reader_ = {};
  const siginfo_t status = StatusOf(pid_);
  if (status.si_code != CLD_EXITED) return std::nullopt;
  return status.si_status;
}

}  // namespace cvn::test
