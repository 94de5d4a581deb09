/*
 * Formats messages in the manner of printf, for standard output or the debugger.
 */
#include "gamepad/diagnostics.h"

#include <cstdarg>
#include <cstdio>

#include "gamepad/platform.h"

namespace cvn::pad {

void Progress(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
}

void Timing(const char* format, ...) {
  char line[512];
  std::va_list arguments;
  va_start(arguments, format);
  // A longer text is cut to 511 characters and the closing null.
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  WriteToDebugger(line);
}

}  // namespace cvn::pad
