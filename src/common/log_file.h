#pragma once

#include <cstdio>

namespace cvn {

// The log file, or null when the debug switch file asks for none. The first call in the process
// decides, and the stream stays open until the process ends.
std::FILE* GetLogFile();

}  // namespace cvn
