#pragma once

#include <exception>

#include "common/log.h"

namespace cvn {

// Runs `work` at the edge of an export or a thread, where an exception would end the host. Returns
// false, having logged it, if one came.
template <typename Work>
bool NoThrow(const char* tag, const char* operation, Work&& work) noexcept {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    Log(kError, tag, "%s 发生异常: %s", operation, error.what());
  } catch (...) {
    Log(kError, tag, "%s 发生未知异常", operation);
  }
  return false;
}

}  // namespace cvn
