/*
 * Turns the text of an SVG path into an Outline, or into nothing when a number cannot be read or a
 * line has no open figure to join. PathReader eats the text from the front: Read takes either a
 * command letter or one group of numbers at a time, and the last command stays in force for
 * further groups. The current point carries over between groups, as relative commands build on it.
 */
#include "overlay/svg_path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace cvn {
namespace {

constexpr std::size_t kMaxGroupSize = 7;
using NumberGroup = std::array<float, kMaxGroupSize>;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return ToUpper(c) >= 'A' && ToUpper(c) <= 'Z'; }

// How many numbers a command takes each time it repeats.
std::size_t GroupSize(char command) {
  switch (ToUpper(command)) {
    case 'H':
    case 'V':
      return 1;
    case 'M':
    case 'L':
      return 2;
    case 'C':
      return 6;
    case 'A':
      return kMaxGroupSize;
    default:
      return 0;
  }
}

class PathReader {
 public:
  explicit PathReader(std::string_view text) : rest_(text) {}

  std::optional<Outline> Read() {
    // Numbers before the first letter are read as a line, which fails for want of an open figure.
    char command = 'L';
    while (SkipSeparators()) {
      if (IsLetter(rest_.front())) {
        command = ReadCommand();
      } else if (!ReadGroup(command)) {
        return std::nullopt;
      }
    }
    return std::move(outline_);
  }

 private:
  // False at the end of the text.
  bool SkipSeparators() {
    // At the end of the text the search gives npos, which min cuts down to the remaining length.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n,"), rest_.size()));
    return !rest_.empty();
  }

  // Returns the command that the numbers after the letter belong to.
  char ReadCommand() {
    const char letter = rest_.front();
    rest_.remove_prefix(1);
    if (ToUpper(letter) == 'Z' && HasOpenFigure()) {
      outline_.back().closed = true;
      // Closing returns the current point to the figure's start, so a relative move after it
      // counts from there.
      current_ = outline_.back().start;
    }
    // The result is a command that takes at least one number, so ReadGroup either uses up text or
    // fails, and the loop in Read comes to an end.
    return GroupSize(letter) > 0 ? letter : 'L';
  }

  // Not strtof, which would follow the host's locale and might expect a decimal comma.
  bool ReadNumber(float& number) {
    SkipSeparators();
    // from_chars accepts a leading minus but not a plus.
    if (rest_.starts_with('+')) rest_.remove_prefix(1);
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    // Reading stops at the first character that cannot belong to the number, so "1-2" gives 1 and
    // then -2 without a separator.
    rest_.remove_prefix(end - rest_.data());
    return error == std::errc();
  }

  bool ReadGroup(char command) {
    NumberGroup numbers = {};
    for (std::size_t i = 0; i < GroupSize(command); ++i) {
      if (!ReadNumber(numbers[i])) return false;
    }
    const PathSegment segment = ToSegment(command, numbers);
    // Set before the test for a move, which starts its new figure at this point.
    current_ = segment.end;
    if (ToUpper(command) == 'M') {
      outline_.push_back({.start = current_});
      return true;
    }
    if (!HasOpenFigure()) return false;
    outline_.back().segments.push_back(segment);
    return true;
  }

  PathSegment ToSegment(char command, const NumberGroup& numbers) const {
    // All points of a relative group count from the current point before the group. From (10, 20),
    // "l5-5" ends at (15, 15).
    const PathPoint origin = IsLower(command) ? current_ : PathPoint{};
    const auto point = [&](std::size_t i) {
      return origin + PathPoint{numbers[i], numbers[i + 1]};
    };
    switch (ToUpper(command)) {
      case 'H':
        // The other coordinate comes from current_ and not origin, which is zero for an absolute
        // command.
        return {{origin.x + numbers[0], current_.y}};
      case 'V':
        return {{current_.x, origin.y + numbers[0]}};
      case 'C':
        return {point(4), {{point(0), point(2)}}};
      default:
        // The last two numbers are the end point: indices 0 and 1 for a move or line, 5 and 6 for
        // an arc, which becomes a straight line to its end.
        return {point(GroupSize(command) - 2)};
    }
  }

  bool HasOpenFigure() const { return !outline_.empty() && !outline_.back().closed; }

  std::string_view rest_;
  Outline outline_;
  PathPoint current_;
};

}  // namespace

std::optional<Outline> ParseSvgPath(std::string_view text) { return PathReader(text).Read(); }

}  // namespace cvn
