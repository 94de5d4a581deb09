#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cvn {

using FitsPredicate = std::function<bool(std::wstring_view text)>;

// The longest start of a UTF-16 text that `fits` with "..." behind it, dots included. At least one
// character is kept and one dropped; when that cannot be done there is no result.
std::optional<std::wstring> ShortenWithEllipsis(std::wstring_view text, const FitsPredicate& fits);

}  // namespace cvn
