/*
 * Widens the path for _wfopen; binary mode leaves line endings untouched.
 */
#include "common/open_file.h"

#include "common/wide_text_win32.h"

namespace cvn {

UniqueFile OpenForReading(const std::string& path) {
  return UniqueFile(_wfopen(Utf8ToWide(path).c_str(), L"rb"));
}

}  // namespace cvn
