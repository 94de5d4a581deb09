/*
 * Text helpers that work byte by byte and fold only ASCII letters.
 */
#include "common/string_utils.h"

#include <algorithm>
#include <limits>

namespace cvn::StringUtils {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return "";
  // For " ab " the first and last kept positions are 1 and 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::string_view> AfterPrefix(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a shorter text, whose length then differs from the prefix, so the
  // comparison fails.
  if (!EqualsIgnoreCase(text.substr(0, prefix.size()), prefix)) return std::nullopt;
  return Trim(text.substr(prefix.size()));
}

std::int32_t LeadingInteger(std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  // For blank text the search gives npos; min turns that into the whole length.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  const int sign = text.starts_with('-') ? -1 : 1;
  if (sign < 0 || text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // Each digit carries the sign, so that -2147483648 is reached exactly.
    const int digit = sign * (c - '0');
    // Clamping at every step keeps the next product well within 64 bits, however many digits
    // follow.
    value = std::clamp<std::int64_t>(value * 10 + digit, Limits::min(), Limits::max());
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace cvn::StringUtils
