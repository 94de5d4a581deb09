#pragma once

#include <chrono>

namespace cvn {

// Logs at DEBUG how long its scope took. Both texts must outlive it.
class ScopedTimer {
 public:
  ScopedTimer(const char* tag, const char* name) : tag_(tag), name_(name) {}
  explicit ScopedTimer(const char* tag_and_name) : ScopedTimer(tag_and_name, tag_and_name) {}
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ~ScopedTimer();

 private:
  const char* tag_;
  const char* name_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace cvn
