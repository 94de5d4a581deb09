#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/log.h"

namespace cvn::test {

// Collects what is logged at `threshold` and above, from any thread, while it lives. One at a time.
class LogCapture {
 public:
  explicit LogCapture(std::int32_t threshold = kDebug);
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  std::vector<std::string> lines() const;
  // The lines so far, which are then forgotten.
  std::vector<std::string> Take();

 private:
  static void OnLine(const char* line);

  std::int32_t previous_threshold_;
  std::vector<std::string> lines_;
};

}  // namespace cvn::test
