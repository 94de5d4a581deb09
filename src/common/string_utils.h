#pragma once

#include <string>
#include <string_view>

// Operations on byte strings. None depends on the locale, and UTF-8 passes through unharmed.
namespace cvn::StringUtils {

// Lowers A to Z and nothing else.
std::string ToLower(std::string_view text);

// Drops spaces, tabs, carriage returns and line feeds from both ends. The result views `text`.
std::string_view Trim(std::string_view text);

}  // namespace cvn::StringUtils
