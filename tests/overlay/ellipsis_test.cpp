#include "overlay/ellipsis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace cvn::test {
namespace {

// In a font whose units are all equally wide.
std::size_t Width(std::wstring_view text) {
  std::size_t widest = 0;
  std::size_t line = 0;
  for (const wchar_t unit : text) {
    line = unit == L'\n' ? 0 : line + 1;
    widest = std::max(widest, line);
  }
  return widest;
}

TEST(Ellipsis, KeepsTheLongestPrefixThatFits) {
  const struct {
    const char* name;
    std::wstring text;
    std::size_t room;
    std::optional<std::wstring> expected;
  } kCases[] = {
      {"the dots take room too", L"abcdefghij", 7, L"abcd..."},
      {"one character is enough", L"abcdefghij", 4, L"a..."},
      {"dots alone are not", L"abcdefghij", 3, std::nullopt},
      {"something is always dropped", L"abc", 99, L"ab..."},
      {"a single character cannot be shortened", L"a", 99, std::nullopt},
      {"a pair is kept whole", L"a\xD83C\xDFAE-cdefgh", 6, L"a\xD83C\xDFAE..."},
      {"or dropped whole", L"a\xD83C\xDFAE-cdefgh", 5, L"a..."},
      {"even when it is the first character", L"\xD83C\xDFAE-cdefgh", 4, std::nullopt},
      {"a full line may come before the cut", L"abcdefg\nhijklmno", 7, L"abcdefg\nhijk..."},
  };
  for (const auto& row : kCases) {
    const auto fits = [&](std::wstring_view text) { return Width(text) <= row.room; };
    EXPECT_EQ(ShortenWithEllipsis(row.text, fits), row.expected) << row.name;
  }
}

TEST(Ellipsis, MeasuresAHugeTextOnlyAFewTimes) {
  for (const std::size_t room : {0, 40, 90'000}) {
    int measurements = 0;
    const auto shortened = ShortenWithEllipsis(std::wstring(100'000, L'x'), [&](auto text) {
      ++measurements;
      return text.size() <= room;
    });
    EXPECT_EQ(shortened.value_or(L"").size(), room);
    EXPECT_LT(measurements, 25);
  }
}

}  // namespace
}  // namespace cvn::test
