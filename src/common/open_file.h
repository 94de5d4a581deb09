#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace cvn {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file at a UTF-8 path to read its bytes, or gives null.
UniqueFile OpenForReading(const std::string& path);

}  // namespace cvn
