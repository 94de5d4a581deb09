#include <gtest/gtest.h>
#include <hidapi.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "support/eventually.h"
#include "support/pads/sony_models.h"
#include "support/wine/virtual_pad.h"
#include "support/wine/wine_host.h"

namespace cvn::test {
namespace {

TEST(HidExports, FindReadAndLoseAPad) {
  WineHost host;
  VirtualPad pad(MakeDualShock4());

  std::uint64_t list = 0;
  const auto enumerate = [&] {
    return list = host.Call<std::uint64_t>("hid_enumerate", 0x054C, 0);
  };
  ASSERT_TRUE(Eventually(enumerate));
  const auto info = host.Peek<hid_device_info>(list);
  EXPECT_EQ(info.product_id, 0x09CC);
  const std::string path = host.PeekText(reinterpret_cast<std::uint64_t>(info.path));
  const auto device = host.Call<std::uint64_t>("hid_open_path", path);
  ASSERT_NE(device, 0U);

  std::array<std::uint8_t, 64> report = {};
  const auto read = [&] {
    return host.Call<int>("hid_read_timeout", device, std::span(report), report.size(), 100);
  };
  constexpr int kCrossWithHatReleased = 0x28;
  pad.Hold(kPadSouth);
  EXPECT_TRUE(Eventually([&] { return read() == 64 && report[5] == kCrossWithHatReleased; }));

  pad.Pull();
  EXPECT_TRUE(Eventually([&] { return read() == -1; }));
  EXPECT_TRUE(Eventually([&] { return !enumerate(); }));
  EXPECT_TRUE(host.Exit());
}

}  // namespace
}  // namespace cvn::test
