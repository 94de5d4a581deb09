/*
 * Checks the limits of trimming and lower-casing.
 */
#include "common/string_utils.h"

#include <gtest/gtest.h>

namespace cvn::test {
namespace {

TEST(StringUtils, TrimDropsOnlyTheFourBlanksAtTheEnds) {
  EXPECT_EQ(StringUtils::Trim(" \t a b\r\n"), "a b");
  EXPECT_EQ(StringUtils::Trim("\t\r\n "), "");
  EXPECT_EQ(StringUtils::Trim("\va\f"), "\va\f");
}

TEST(StringUtils, ToLowerLeavesUtf8Alone) {
  // `@` and `[` are the ASCII neighbours of `A` and `Z`, so a range one too wide would show.
  EXPECT_EQ(StringUtils::ToLower("@AZ[ Ä手"), "@az[ Ä手");
}

}  // namespace
}  // namespace cvn::test
