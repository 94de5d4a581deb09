#pragma once

#include <string>
#include <utility>

namespace cvn {

// Owns the text that an export last returned to the host. Its owner's lock guards it.
class ReturnedText {
 public:
  // The result is valid until a different text is kept. An unchanged one stays where it is, so
  // threads that ask at the same time do not take it from under one another.
  const char* Keep(std::string text) {
    if (text != text_) text_ = std::move(text);
    return text_.c_str();
  }

 private:
  std::string text_;
};

}  // namespace cvn
