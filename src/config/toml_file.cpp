#include "config/toml_file.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/open_file.h"
#include "config/config_log.h"

namespace cvn::config {
namespace {

constexpr std::size_t kMaxFileSize = std::size_t{4} << 20;
// toml++ recurses through the tables that a dotted key makes, and sets no limit of its own.
constexpr std::size_t kMaxKeyParts = 16;
// It also takes time by the square of the number of tables and arrays.
constexpr std::size_t kMaxContainers = 100'000;

// What is wrong with a file is reported as the library reports it, whoever finds it.
std::string ReadText(const std::string& path) {
  const UniqueFile file = OpenForReading(path);
  std::string text;
  char block[4096];
  while (file && text.size() <= kMaxFileSize) {
    const std::size_t size = std::fread(block, 1, sizeof block, file.get());
    if (size == 0) break;
    text.append(block, size);
  }
  if (!file || std::ferror(file.get())) {
    throw toml::parse_error("File could not be opened for reading", toml::source_position{});
  }
  if (text.size() > kMaxFileSize) {
    throw toml::parse_error("File is too large", toml::source_position{});
  }
  return text;
}

toml::source_position PositionAt(std::string_view text, std::size_t offset) {
  toml::source_position position{1, 1};
  for (const char c : text.substr(0, offset)) {
    const bool continues_character = (c & 0xC0) == 0x80;
    if (c == '\n') {
      position = {position.line + 1, 1};
    } else if (!continues_character) {
      ++position.column;
    }
  }
  return position;
}

// The offset behind the string that opens at `start`. A malformed string may be misjudged: the
// parser stops there and never sees what follows.
std::size_t SkipString(std::string_view text, std::size_t start) {
  const char quote = text[start];
  const auto quotes_at = [&](std::size_t at) {
    constexpr std::size_t kLongestRun = 5;  // Two quotes of content, then the closing three.
    const std::string_view run = text.substr(at, kLongestRun);
    return std::min(run.find_first_not_of(quote), run.size());
  };
  const bool multi_line = quotes_at(start) >= 3;
  for (std::size_t at = start + (multi_line ? 3 : 1); at < text.size(); ++at) {
    if (text[at] == '\\' && quote == '"') {
      ++at;
    } else if (text[at] == quote) {
      if (!multi_line) return at + 1;
      if (quotes_at(at) >= 3) return at + quotes_at(at);
    }
  }
  return text.size();
}

// Every dot, bracket and brace outside strings and comments is taken to open a table or an array.
void CheckStructureLimits(std::string_view text) {
  std::size_t containers = 0;
  std::size_t key_parts = 1;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"' || c == '\'') {
      at = SkipString(text, at);
      continue;
    }
    if (c == '#') {
      at = text.find('\n', at);
      continue;
    }
    if (c == '=' || c == ',' || c == '\n') key_parts = 1;
    if (c == '.' && ++key_parts > kMaxKeyParts) {
      throw toml::parse_error("Dotted key has too many parts", PositionAt(text, at));
    }
    if ((c == '.' || c == '[' || c == '{') && ++containers > kMaxContainers) {
      throw toml::parse_error("File has too many tables and arrays", PositionAt(text, at));
    }
    ++at;
  }
}

}  // namespace

std::optional<toml::table> ReadTomlFile(const std::string& path) {
  try {
    const std::string text = ReadText(path);
    CheckStructureLimits(text);
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    const toml::source_position& position = error.source().begin;
    Log(kError, kTag, "TOML 解析失败");
    LogUntagged(kError, "  文件: %s", path.c_str());
    LogUntagged(kError, "  位置: 行 %d, 列 %d", static_cast<int>(position.line),
                static_cast<int>(position.column));
    LogUntagged(kError, "  原因: %s", error.what());
    return std::nullopt;
  }
}

}  // namespace cvn::config
