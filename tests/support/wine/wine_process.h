#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/wine/unique_fd.h"

namespace cvn::test {

// What a Windows program under Wine calls a native path.
std::string WindowsPath(const std::filesystem::path& path);

// A program of the Windows build, running under Wine. It is killed if it is still running when
// this object goes. Works only inside scripts/with-wine.
class WineProcess {
 public:
  // Gets each line without its ending, on a thread of this object.
  using LineSink = std::function<void(const std::string& line)>;

  WineProcess(const std::string& program, const std::vector<std::string>& arguments,
              LineSink on_output, LineSink on_error);
  ~WineProcess();

  // Where the programs are.
  static std::filesystem::path Folder();

  void WriteLine(const std::string& line) const;
  bool HasExited() const;
  // Ends the program's input and waits for its exit code; nothing when it hangs or was killed.
  std::optional<int> Finish();

  // What all its threads have used so far.
  std::chrono::nanoseconds CpuTime() const;

 private:
  pid_t pid_ = 0;
  UniqueFd input_;
  std::jthread output_reader_;
  std::jthread error_reader_;
};

}  // namespace cvn::test
