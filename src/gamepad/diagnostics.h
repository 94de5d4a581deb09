#pragma once

namespace cvn::pad {

// Writes to standard output.
[[gnu::format(printf, 1, 2)]] void Progress(const char* format, ...);

// Writes to the debugger.
[[gnu::format(printf, 1, 2)]] void Timing(const char* format, ...);

// Runs `work` at the edge of an export or a thread, where an exception would end the host. The
// library reports failure through its results alone, so the exception is dropped.
template <typename Work>
void Contain(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

}  // namespace cvn::pad
