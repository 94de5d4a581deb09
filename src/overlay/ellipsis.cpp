#include "overlay/ellipsis.h"

#include <cstddef>
#include <numeric>

namespace cvn {
namespace {

// Half of a surrogate pair is no character, so a cut through one takes the whole pair.
std::wstring_view Prefix(std::wstring_view text, std::size_t length) {
  const bool splits_pair = length > 0 && (text[length - 1] & 0xFC00) == 0xD800;
  return text.substr(0, splits_pair ? length - 1 : length);
}

std::wstring_view LongestFittingPrefix(std::wstring_view text, const FitsPredicate& fits) {
  std::size_t fitting = 0;
  std::size_t too_long = text.size();
  while (fitting + 1 < too_long) {
    const std::size_t middle = std::midpoint(fitting, too_long);
    (fits(Prefix(text, middle)) ? fitting : too_long) = middle;
  }
  return Prefix(text, fitting);
}

}  // namespace

std::optional<std::wstring> ShortenWithEllipsis(std::wstring_view text, const FitsPredicate& fits) {
  // The search leaves the dots out: with them a longer prefix can be narrower, by taking them to a
  // new line. Making room for them afterwards takes only a few steps.
  for (std::wstring_view kept = LongestFittingPrefix(text, fits); !kept.empty();
       kept = Prefix(kept, kept.size() - 1)) {
    if (std::wstring shortened = std::wstring(kept) + L"..."; fits(shortened)) return shortened;
  }
  return std::nullopt;
}

}  // namespace cvn
