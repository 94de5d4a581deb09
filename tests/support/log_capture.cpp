#include "support/log_capture.h"

#include <mutex>
#include <utility>

namespace cvn::test {
namespace {

std::mutex g_mutex;  // Guards the pointer and its capture's lines.
LogCapture* g_capture = nullptr;

}  // namespace

LogCapture::LogCapture(std::int32_t threshold)
    : previous_threshold_(g_log_level.exchange(threshold)) {
  const std::lock_guard lock(g_mutex);
  g_capture = this;
  g_log_callback = OnLine;
}

LogCapture::~LogCapture() {
  const std::lock_guard lock(g_mutex);
  g_capture = nullptr;
  g_log_callback = nullptr;
  g_log_level = previous_threshold_;
}

std::vector<std::string> LogCapture::lines() const {
  const std::lock_guard lock(g_mutex);
  return lines_;
}

std::vector<std::string> LogCapture::Take() {
  const std::lock_guard lock(g_mutex);
  return std::exchange(lines_, {});
}

void LogCapture::OnLine(const char* line) {
  const std::lock_guard lock(g_mutex);
  if (g_capture) g_capture->lines_.emplace_back(line);
}

}  // namespace cvn::test
