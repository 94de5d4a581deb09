#include "support/wine/wire.h"

#include <cctype>
#include <cstddef>
#include <cstdio>

namespace cvn::test {

std::string Encode(const Message& message) {
  std::string line;
  for (const std::string& field : message) {
    if (&field != &message.front()) line += '\t';
    for (const unsigned char byte : field) {
      if (std::iscntrl(byte) || byte == '%') {
        char escape[sizeof "%00"];
        std::snprintf(escape, sizeof escape, "%%%02X", byte);
        line += escape;
      } else {
        line += static_cast<char>(byte);
      }
    }
  }
  return line;
}

Message Decode(std::string_view line) {
  Message message(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') {
      message.emplace_back();
    } else if (line[i] == '%') {
      const std::string digits(line.substr(i + 1, 2));
      message.back() += static_cast<char>(std::stoi(digits, nullptr, 16));
      i += digits.size();
    } else {
      message.back() += line[i];
    }
  }
  return message;
}

}  // namespace cvn::test
