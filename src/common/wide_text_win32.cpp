/*
 * Converts between UTF-8 and UTF-16 in two passes: the first asks for the size, the second fills a
 * string of that size.
 */
#include "common/wide_text_win32.h"

#include <windows.h>

#include <utility>

namespace cvn {

std::wstring Utf8ToWide(std::string_view text) {
  // The API takes lengths as int, so a longer text gives an empty result instead of a wrongly cast
  // length.
  if (!std::in_range<int>(text.size())) return {};
  const auto convert = [&](wchar_t* out, int size) {
    return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, size);
  };
  const int size = convert(nullptr, 0);
  std::wstring wide(size, L'\0');
  convert(wide.data(), size);
  return wide;
}

std::string WideToUtf8(std::wstring_view text) {
  if (!std::in_range<int>(text.size())) return {};
  const auto convert = [&](char* out, int size) {
    return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, size,
                               nullptr, nullptr);
  };
  // A 0 means empty input or a failure, and either way the result stays empty.
  const int size = convert(nullptr, 0);
  std::string narrow(size, '\0');
  convert(narrow.data(), size);
  return narrow;
}

}  // namespace cvn
