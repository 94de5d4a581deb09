#pragma once

#include <stdexcept>
#include <string>

namespace cvn::test {

// The assertion of the programs that do without GoogleTest.
inline void Require(bool condition, const std::string& failure) {
  if (!condition) throw std::runtime_error(failure);
}

}  // namespace cvn::test
