#include "common/open_file.h"

namespace cvn {

UniqueFile OpenForReading(const std::string& path) {
  return UniqueFile(std::fopen(path.c_str(), "rb"));
}

}  // namespace cvn
