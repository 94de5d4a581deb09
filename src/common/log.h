#pragma once

#include <atomic>
#include <cstdint>

// Has the compiler check a printf-style format. To MinGW, plain "printf" means Microsoft's dialect.
#ifdef __clang__
#define CVN_PRINTF(format_index) [[gnu::format(printf, format_index, (format_index) + 1)]]
#else
#define CVN_PRINTF(format_index) [[gnu::format(gnu_printf, format_index, (format_index) + 1)]]
#endif

namespace cvn {

enum LogLevel : std::int32_t { kDebug = 0, kInfo = 1, kWarn = 2, kError = 3 };

// The two thresholds that are not levels: nobody has chosen one yet, and nothing passes.
inline constexpr std::int32_t kLogLevelUnset = -1;
inline constexpr std::int32_t kLogLevelSilent = 4;

using LogCallback = void (*)(const char* line);

// Lines below this level are dropped.
inline std::atomic<std::int32_t> g_log_level = kLogLevelUnset;
// The host's callback, or null. It runs on whichever thread logs.
inline std::atomic<LogCallback> g_log_callback = nullptr;

// For callers whose arguments are costly to work out.
inline bool IsLogged(LogLevel level) {
  return level >= g_log_level.load(std::memory_order_relaxed);
}

// Hands "[LEVEL][tag] message" to the host's callback and to the log file. The message is cut at
// 1023 bytes. Callable from any thread; never allocates.
CVN_PRINTF(3) void Log(LogLevel level, const char* tag, const char* format, ...);

// The same, with the bare message as the line.
CVN_PRINTF(2) void LogUntagged(LogLevel level, const char* format, ...);

}  // namespace cvn
