#pragma once

#include <string>
#include <string_view>

namespace cvn {

// Both replace invalid sequences with U+FFFD, and give the empty text when the conversion fails.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

}  // namespace cvn
