#pragma once

#include <filesystem>
#include <iterator>

namespace cvn::test {

// The threads of this process, detached ones included. Native builds only.
inline int ThreadCount() {
  const std::filesystem::directory_iterator threads("/proc/self/task");
  return static_cast<int>(std::distance(begin(threads), end(threads)));
}

}  // namespace cvn::test
