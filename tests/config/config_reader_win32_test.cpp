/*
 * Checks on Windows that a UTF-8 path with characters outside ASCII opens, and that a file with
 * CRLF line ends parses.
 */
#include <gtest/gtest.h>

#include "common/wide_text_win32.h"
#include "config/config_reader.h"
#include "support/temp_file.h"

namespace cvn::test {
namespace {

TEST(ConfigReader, OpensAPathOutsideAscii) {
  const TempFile file("[[action_sets]]\r\nleft_stick.deadzone = 0.25\r\n", L"映射.toml");
  MappingConfig config;
  ASSERT_TRUE(ParseConfigFile(WideToUtf8(file.path().wstring()), config));
  EXPECT_EQ(config.action_sets.at(0).bindings.left_stick.deadzone, 0.25F);
}

}  // namespace
}  // namespace cvn::test
