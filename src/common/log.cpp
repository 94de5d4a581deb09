/*
 * Formats each line in buffers on the caller's stack, then hands it to the host's callback and
 * after that to the log file. Log and LogUntagged drop what is below the threshold before any
 * formatting, and share Write for the rest.
 */
#include "common/log.h"

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "common/log_file.h"

namespace cvn {
namespace {

constexpr std::size_t kMessageSize = 1024;
// A full message takes 1024 bytes with its null, which leaves 176. Level word, brackets and space
// use 10 of them, so a tag of up to 166 bytes cuts nothing.
constexpr std::size_t kLineSize = 1200;
constexpr std::size_t kFileFramingSize = sizeof "[corvane]\n";
// Indexed by LogLevel, so the order must match it.
constexpr std::array kLevelWords = {"DEBUG", "INFO ", "WARN ", "ERROR"};

// One write per line: the stream is unbuffered, so its pieces would each be a system call.
void Append(std::FILE* file, const char* line) {
  char framed[kLineSize + kFileFramingSize];
  std::snprintf(framed, sizeof framed, "[corvane]%s\n", line);
  std::fputs(framed, file);
  std::fflush(file);
}

// A null tag leaves out the level word as well.
void Write(LogLevel level, const char* tag, const char* format, std::va_list arguments) {
  // Copied once, so that another thread clearing the callback cannot make it null between the test
  // and the call.
  const LogCallback callback = g_log_callback;
  std::FILE* const file = GetLogFile();
  if (!callback && !file) return;
  // Keeps the index into kLevelWords within its four entries.
  if (level < kDebug || level > kError) return;

  char message[kMessageSize];
  std::vsnprintf(message, sizeof message, format, arguments);
  char tagged[kLineSize];
  if (tag) std::snprintf(tagged, sizeof tagged, "[%s][%s] %s", kLevelWords[level], tag, message);
  const char* const line = tag ? tagged : message;

  if (callback) callback(line);
  if (file) Append(file, line);
}

}  // namespace

void Log(LogLevel level, const char* tag, const char* format, ...) {
  if (!IsLogged(level)) return;
  std::va_list arguments;
  va_start(arguments, format);
  Write(level, tag, format, arguments);
  va_end(arguments);
}

void LogUntagged(LogLevel level, const char* format, ...) {
  if (!IsLogged(level)) return;
  std::va_list arguments;
  va_start(arguments, format);
  Write(level, nullptr, format, arguments);
  va_end(arguments);
}

}  // namespace cvn
