#include "device/stable_id.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace cvn::test {
namespace {

TEST(StableId, NamesUsbAndBluetoothPadsAlike) {
  LogCapture log;
  EXPECT_EQ(BuildHidStableId(R"(\\?\hid#vid_054c&pid_09cc&mi_03#7&2b3c4d5e&0&0000#{4d1e55b2})"),
            "hid:054C:09CC:7&2b3c4d5e&0&0000");
  EXPECT_EQ(BuildHidStableId(R"(\\?\hid#{00001124}_vid&0002054c_pid&09cc#8&1a2b3c4d&0&0000#{4d})"),
            "hid:054C:09CC:8&1a2b3c4d&0&0000");
  EXPECT_THAT(log.Take(), testing::IsEmpty());

  EXPECT_EQ(BuildHidStableId("hid#vid_054c#7&2b"), "hid:hid#vid_054c#7&2b");
  EXPECT_THAT(log.Take(),
              testing::ElementsAre("[WARN ][DeviceManager] BuildHidStableId "
                                   "解析失败，降级使用完整路径: \"hid#vid_054c#7&2b\""));
}

// Hosts store these ids, so their grammar is fixed. This is it, written the obvious way.
std::string IdByRegex(const std::string& path) {
  static const std::regex vendor("(?:VID_|_vid&(?:[0-9A-Fa-f]{4})?)([0-9A-Fa-f]{4})",
                                 std::regex::icase);
  static const std::regex product("(?:PID_|_pid&)([0-9A-Fa-f]{4})", std::regex::icase);
  static const std::regex instance("^[^#]*#[^#]*#([^#]+)");
  std::smatch v, p, i;
  if (!std::regex_search(path, v, vendor) || !std::regex_search(path, p, product) ||
      !std::regex_search(path, i, instance)) {
    return "hid:" + path;
  }
  std::string ids = v.str(1) + ":" + p.str(1);
  std::ranges::transform(ids, ids.begin(), [](unsigned char c) { return std::toupper(c); });
  return "hid:" + ids + ":" + i.str(1);
}

TEST(StableId, AgreesWithItsGrammarOnJumbledPaths) {
  const std::vector<std::string> pieces = {
      "vid_",  "VID_057e",  "_vid&", "_VID&0002", "_Vid&054c", "pid_", "Pid_09cc",
      "_pid&", "_PID&2009", "0002",  "aBcF",      "e",         "12",   "g",
      "#",     "#",         "#",     "_",         "&",         "????", "\xFF"};
  std::mt19937 random;
  int parsed = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string path;
    for (auto count = random() % 20; count > 0; --count) path += pieces[random() % pieces.size()];
    const std::string expected = IdByRegex(path);
    ASSERT_EQ(BuildHidStableId(path), expected) << path;
    if (expected != "hid:" + path) ++parsed;
  }
  EXPECT_GT(parsed, 200);
}

}  // namespace
}  // namespace cvn::test
