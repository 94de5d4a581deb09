#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cvn::test {

// A file that is removed again with this object.
class TempFile {
 public:
  explicit TempFile(std::string_view content, const std::filesystem::path& suffix = ".toml")
      : path_(UniquePath(suffix)) {
    Write(content);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { std::filesystem::remove(path_); }

  void Write(std::string_view content) const { std::ofstream(path_, std::ios::binary) << content; }
  const std::filesystem::path& path() const { return path_; }

 private:
  static std::filesystem::path UniquePath(const std::filesystem::path& suffix) {
    static std::atomic<int> count = 0;
    const std::string name = "corvane-" + std::to_string(getpid()) + "-" + std::to_string(count++);
    return (std::filesystem::temp_directory_path() / name).concat(suffix.native());
  }

  std::filesystem::path path_;
};

}  // namespace cvn::test
