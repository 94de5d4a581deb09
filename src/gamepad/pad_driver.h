#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "gamepad/hid_device.h"
#include "gamepad/pad_identity.h"
#include "gamepad/reading.h"
#include "gamepad/report_bytes.h"

namespace cvn::pad {

// What all controllers of a family have in common.
struct FamilyTraits {
  float poll_rate;      // Reports per second.
  int no_motion_limit;  // A second's worth of reports.
  float trigger_step;
  int touchpad_width;  // 0 without a touch pad.
  int touchpad_height;
};

inline constexpr int kNoBodyColour = 0xFFFFFF;

// Speaks one family's protocol to one controller.
class PadDriver {
 public:
  virtual ~PadDriver() = default;

  // For the device's reader: first the thread that connects it, and then its poll thread.

  void init_from_device_info(const PadIdentity& identity, std::unique_ptr<HidHandles> handles) {
    name_ = identity.name;
    split_type_ = identity.split_type;
    if (identity.is_usb) is_usb_ = true;
    device_.Attach(std::move(handles));
    ProbeConnection();
  }
  virtual bool Initialise() = 0;
  // Lights a controller that has just been set up, as the `player`th of its family.
  virtual void ShowFirstLights(int player) = 0;
  // Nothing for a report that is rejected.
  virtual std::optional<Reading> Decode(const InputReport& report) = 0;
  // Asks for motion data again.
  virtual void RequestMotion() {}
  // Called after each report, with the seconds since the one before.
  virtual void KeepAlive(float /*seconds*/) {}

  // For any thread. These write to the device, but never read it.

  virtual void Deinitialise() {}
  // Told to every controller, new or not, whenever controllers are connected.
  virtual void Renumber(int /*player*/) {}
  virtual void SetLightColour(int /*colour*/) {}
  virtual void SetRumble(std::uint8_t /*small_rumble*/, std::uint8_t /*big_rumble*/) {}
  virtual void SetPlayerNumber(int /*number*/) {}

  // For any thread. These never wait.

  virtual ControllerFamily family() const = 0;
  virtual const FamilyTraits& traits() const = 0;
  virtual int controller_type() const = 0;
  virtual float stick_step() const = 0;
  virtual int body_colour() const { return kNoBodyColour; }
  // The colour by which the player knows the controller.
  virtual int colour() const = 0;
  SplitType split_type() const { return split_type_; }
  int player_number() const { return player_number_; }
  bool initialised() const { return initialised_; }
  HidDevice& device() { return device_; }

 protected:
  virtual void ProbeConnection() {}

  HidDevice device_;
  const char* name_ = "";  // The reader's own.
  std::atomic<SplitType> split_type_ = kSplitUnknown;
  std::atomic<bool> is_usb_ = false;
  std::atomic<bool> initialised_ = false;
  std::atomic<int> player_number_ = 0;
};

std::unique_ptr<PadDriver> MakeSwitchDriver();
std::unique_ptr<PadDriver> MakeDualShock4Driver();
std::unique_ptr<PadDriver> MakeDualSenseDriver();

}  // namespace cvn::pad
