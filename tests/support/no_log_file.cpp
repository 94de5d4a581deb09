#include "common/log_file.h"

namespace cvn {

// Native builds have no debug switch file.
std::FILE* GetLogFile() { return nullptr; }

}  // namespace cvn
