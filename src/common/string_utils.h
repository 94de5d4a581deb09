#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Operations on byte strings. None depends on the locale, and UTF-8 passes through unharmed.
namespace cvn::StringUtils {

// Lowers A to Z and nothing else.
std::string ToLower(std::string_view text);

// Drops spaces, tabs, carriage returns and line feeds from both ends. The result views `text`.
std::string_view Trim(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// What follows `prefix`, trimmed, if `text` begins with it in any case. The result views `text`.
std::optional<std::string_view> AfterPrefix(std::string_view text, std::string_view prefix);

// The decimal number at the front, read as by atoi but saturating: 0 if there is none.
std::int32_t LeadingInteger(std::string_view text);

}  // namespace cvn::StringUtils
