#include "device/device_manager.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "common/toast.h"
#include "device/device_json.h"
#include "device/fake_pads.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

constexpr FakeController kSony = {DualSense, "hid#vid_054c&pid_0ce6#a"};
constexpr FakeController kJoyCon = {JoyConLeft, "hid#vid_057e&pid_2006#b"};
constexpr char kSonyId[] = "hid:054C:0CE6:a";
constexpr char kJoyConId[] = "hid:057E:2006:b";

class Devices : public testing::Test, IToastOverlay {
 protected:
  Devices() { PublishToastOverlay(this); }
  ~Devices() override { PublishToastOverlay(nullptr); }

  std::vector<std::string> Scan() {
    manager_.ScanDevices();
    std::vector<std::string> ids;
    for (const DeviceRecord& record : manager_.devices()) ids.push_back(record.stable_id);
    return ids;
  }

  std::string ActiveId() const {
    const DeviceRecord* const record = manager_.GetActiveRecord();
    return record ? record->stable_id : "";
  }

  GamepadState Read() const {
    GamepadState state;
    EXPECT_TRUE(manager_.ReadActiveState(state));
    return state;
  }

  FakePads pads_;
  DeviceManager manager_;
  LogCapture log_{kInfo};
  std::vector<std::string> toasts_;

 private:
  void Show(WindowHandle, std::string_view text, std::chrono::milliseconds duration) override {
    toasts_.push_back(std::string(text) + " " + std::to_string(duration.count()));
  }
};

TEST_F(Devices, ScansKeepThePadsInTheOrderOfTheirArrival) {
  pads_.controllers[7] = kSony;
  pads_.slots[2].emplace();
  EXPECT_THAT(Scan(), ElementsAre(kSonyId, "xinput:2"));
  EXPECT_THAT(
      log_.Take(),
      ElementsAre(
          "[INFO ][DeviceManager] 开始增量扫描手柄...", "[INFO ][PAD] 检测到手柄 #0: PS (handle=7)",
          R"([INFO ][DeviceManager] 新设备: stable_id="hid:054C:0CE6:a", type=PS, PAD index=0, handle=7)",
          R"([INFO ][DeviceManager] 新设备: stable_id="xinput:2", type=Xbox, XInput slot=2)",
          "[INFO ][DeviceManager] 扫描完成，共 2 个设备"));

  // A handle may well be equal to another pad's slot.
  pads_.controllers[2] = kJoyCon;
  pads_.slots[0].emplace();
  EXPECT_THAT(Scan(), ElementsAre(kSonyId, "xinput:2", kJoyConId, "xinput:0"));

  pads_.controllers.clear();
  pads_.slots[2].reset();
  EXPECT_THAT(Scan(), ElementsAre("xinput:0"));
  EXPECT_THAT(
      log_.Take(),
      IsSupersetOf(
          {R"([INFO ][DeviceManager] PAD 设备断开: stable_id="hid:054C:0CE6:a", type=PS, handle=7)",
           R"([INFO ][DeviceManager] XInput 设备断开: stable_id="xinput:2", slot=2)"}));

  pads_.controllers[7] = kSony;
  EXPECT_THAT(Scan(), ElementsAre("xinput:0", kSonyId));
}

TEST_F(Devices, TheQuickCheckDropsLibraryPadsFirstAndAddsNothing) {
  pads_.slots[0].emplace();
  Scan();
  pads_.controllers = {{0, kSony}, {1, kJoyCon}};
  Scan();
  manager_.SetActiveDeviceById(kJoyConId);
  pads_.slots[1].emplace();
  EXPECT_THAT(manager_.QuickRemoveDisconnected(), IsEmpty());
  EXPECT_EQ(log_.Take().back(), "[INFO ][DeviceManager] 快速断开检查完成，无设备断开");

  pads_.slots[0].reset();
  pads_.controllers.erase(0);
  EXPECT_THAT(manager_.QuickRemoveDisconnected(),
              ElementsAre(FieldsAre(kSonyId, DeviceType::DualSense),
                          FieldsAre("xinput:0", DeviceType::Xbox)));
  EXPECT_EQ(log_.Take().back(),
            "[INFO ][DeviceManager] 快速断开检查完成，移除 2 个设备，剩余 1 个");
  EXPECT_EQ(Read().source_id, 1);
}

TEST_F(Devices, DestroyingOneManagerTakesTheLibraryPadsFromAnother) {
  pads_.controllers[0] = kSony;
  pads_.slots[0].emplace();
  Scan();
  { const DeviceManager other; }
  EXPECT_THAT(log_.Take(), Contains("[INFO ][PAD] 已断开所有手柄"));
  EXPECT_THAT(Scan(), ElementsAre("xinput:0"));
}

TEST_F(Devices, ATypeChoosesTheOldestOfItsFamily) {
  pads_.slots[3].emplace();
  pads_.controllers = {{5, kSony}, {6, kJoyCon}};
  Scan();
  pads_.slots[0].emplace();
  pads_.controllers[0] = {DualShock4, "hid#vid_054c&pid_09cc#c"};
  pads_.controllers[1] = {ProController, "hid#vid_057e&pid_2009#d"};
  Scan();

  const std::pair<const char*, const char*> cases[] = {
      {"Xbox", "xinput:3"}, {"ps", kSonyId}, {"SWITCH", kJoyConId}};
  for (const auto& [type, id] : cases) {
    EXPECT_TRUE(manager_.SetActiveDeviceByType(type));
    EXPECT_EQ(ActiveId(), id);
  }
  EXPECT_THAT(toasts_, IsEmpty());
}

TEST_F(Devices, AFailedChoiceShowsAToastAndChangesNothing) {
  pads_.controllers = {{0, kJoyCon}, {1, {.type = 0}}};
  Scan();
  manager_.SetActiveDeviceById(kJoyConId);

  for (const char* type : {"", "Xbox", "JoyConL", "Switch ", "Unknown"}) {
    EXPECT_FALSE(manager_.SetActiveDeviceByType(type)) << type;
  }
  for (const char* id : {"", "xinput:0", "hid:057e:2006:b"}) {
    EXPECT_FALSE(manager_.SetActiveDeviceById(id)) << id;
  }
  EXPECT_EQ(ActiveId(), kJoyConId);
  EXPECT_THAT(toasts_, SizeIs(8));
  EXPECT_THAT(toasts_, testing::Each("手柄激活失败，请重新进行设置 2000"));
}

TEST_F(Devices, OnlyThePreferredPadOnItsOwnIsReactivated) {
  const auto reactivates_with = [&](std::map<int, FakeController> controllers) {
    pads_.controllers = std::move(controllers);
    Scan();
    const DeviceRecord* const record = manager_.ReactivatePreferredDevice();
    return record ? record->stable_id : "";
  };
  EXPECT_EQ(reactivates_with({{0, kSony}}), "") << "never chosen";
  manager_.SetActiveDeviceByType("PS");
  EXPECT_EQ(reactivates_with({{0, kSony}}), "") << "still active";
  EXPECT_EQ(reactivates_with({{1, kJoyCon}}), "") << "another pad";
  EXPECT_EQ(reactivates_with({{0, kSony}, {1, kJoyCon}}), "") << "not alone";
  EXPECT_EQ(ActiveId(), "");
  EXPECT_EQ(reactivates_with({{0, kSony}}), kSonyId);
  EXPECT_EQ(ActiveId(), kSonyId);
  EXPECT_THAT(toasts_, IsEmpty());
}

TEST_F(Devices, ALibraryPadIsReadAsItIsWithItsButtonsMoved) {
  FakeController& pad = pads_.controllers[4] = kSony;
  pad.state = {0, 0.1F, 0.2F, 0.01F, -0.4F, 0.5F, -0.6F};
  pad.imu = {1, 2, 3, 40, 50, 60};
  Scan();
  manager_.SetActiveDeviceById(kSonyId);
  EXPECT_THAT(Read(), FieldsAre(4, DeviceType::DualSense, 0, 0.01F, -0.4F, 0.5F, -0.6F, 0.1F, 0.2F,
                                40, 50, 60));

  const std::pair<int, std::uint32_t> cases[] = {
      {0xF3FF, 0xF3FF},
      {kPadZL, GamepadButton::LT},
      {kPadZR, GamepadButton::RT},
      {kPadHome, GamepadButton::Home},
      {kPadCapture, GamepadButton::Capture},
      {kPadMute | kPadSL | kPadSR | kPadFnL | kPadFnR, 0},
  };
  for (const auto& [held, buttons] : cases) {
    pad.state.buttons = held;
    EXPECT_EQ(Read().buttons, buttons);
  }

  pads_.controllers.clear();
  EXPECT_THAT(Read(), FieldsAre(4, DeviceType::Unknown, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(Devices, AnXInputPadIsScaledPastItsDeadZones) {
  const auto near = [](float value) { return FloatNear(value, 1e-6F); };
  pads_.slots[1] = {GamepadButton::South, 30, 31, 7849, 7850, -8689, -8690};
  Scan();
  manager_.SetActiveDeviceByType("Xbox");
  EXPECT_THAT(Read(), FieldsAre(1, DeviceType::Xbox, GamepadButton::South | GamepadButton::RT, 0,
                                near(0.0000401F), 0, near(-0.0000415F), near(0.117647F),
                                near(0.121569F), 0, 0, 0));

  pads_.slots[1] = {0, 255, 30, 32767, -32768, 20728, 32767};
  EXPECT_THAT(Read(), FieldsAre(1, DeviceType::Xbox, GamepadButton::LT, 1, near(-1.00004F), 0.5F, 1,
                                1, near(0.117647F), 0, 0, 0));
}

TEST_F(Devices, AFailedReadLeavesTheStateAlone) {
  GamepadState state = {.buttons = GamepadButton::Home};
  pads_.slots[0].emplace();
  Scan();
  EXPECT_FALSE(manager_.ReadActiveState(state));
  manager_.SetActiveDeviceByType("Xbox");
  pads_.slots[0].reset();
  EXPECT_FALSE(manager_.ReadActiveState(state));
  EXPECT_EQ(state.buttons, GamepadButton::Home);
}

TEST_F(Devices, TheJsonTextsAreCompactWhateverAPathHolds) {
  EXPECT_EQ(DeviceListJson(manager_), "[]");
  EXPECT_EQ(ActiveDeviceJson(manager_), "{}");

  pads_.controllers = {{0, {ProController, "\\\"手\t\xFF"}}, {1, {JoyConRight, nullptr}}};
  pads_.slots[0].emplace();
  Scan();
  manager_.SetActiveDeviceByType("Xbox");
  EXPECT_EQ(DeviceListJson(manager_), R"([{"stable_id":"hid:\\\"手\t)"
                                      "\uFFFD"
                                      R"(","type":"SwitchPro"},)"
                                      R"({"stable_id":"hid:","type":"JoyConR"},)"
                                      R"({"stable_id":"xinput:0","type":"Xbox"}])");
  EXPECT_EQ(ActiveDeviceJson(manager_), R"({"stable_id":"xinput:0","type":"Xbox"})");
}

}  // namespace
}  // namespace cvn::test
