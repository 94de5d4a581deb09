#pragma once

#include <cstdint>

namespace cvn::test {

// What a process under Wine holds.
struct ProcessUsage {
  std::int64_t heap_bytes = 0;         // From msvcrt's malloc, which Wine's own DLLs do not use.
  std::int64_t system_heap_bytes = 0;  // Theirs, Direct2D's objects among them.
  std::int64_t handles = 0;
  std::int64_t threads = 0;
  std::int64_t gdi_objects = 0;
};

// Of the calling process; Windows builds only.
ProcessUsage MeasureProcessUsage();

}  // namespace cvn::test
