/*
 * Tells from a HID device's ids and interface number which controller it is. Identify handles the
 * charging grip first, because both of its sides share one product id, and looks other devices up
 * in kProducts.
 */
#include "gamepad/pad_identity.h"

#include <cstdint>

namespace cvn::pad {
namespace {

constexpr std::uint16_t kSony = 0x054C;
constexpr std::uint16_t kNintendo = 0x057E;
constexpr std::uint16_t kThirdParty = 0x0C12;
constexpr std::uint16_t kChargingGrip = 0x200E;

constexpr PadIdentity kDualShock4OverUsb = {kDualShock4, "DualShock 4", kSplitFull, true};
constexpr PadIdentity kDualSenseOverUsb = {kDualSense, "DualSense", kSplitFull, true};

constexpr struct {
  std::uint16_t vendor_id;
  std::uint16_t product_id;
  PadIdentity identity;
} kProducts[] = {
    {kSony, 0x05C4, kDualShock4OverUsb},
    {kSony, 0x09CC, kDualShock4OverUsb},
    {kSony, 0x0BA0, kDualShock4OverUsb},
    {kSony, 0x081F, {kDualShock4, "DualShock 4", kSplitFull, false}},
    {kThirdParty, 0x0E20, kDualShock4OverUsb},
    {kSony, 0x0CE6, kDualSenseOverUsb},
    {kSony, 0x0DF2, kDualSenseOverUsb},
    {kNintendo, 0x2006, {kSwitch, "Joy-Con (L)", kSplitLeft, false}},
    {kNintendo, 0x2007, {kSwitch, "Joy-Con (R)", kSplitRight, false}},
    {kNintendo, 0x2009, {kSwitch, "Pro Controller", kSplitFull, false}},
};

// The grip shows each of its Joy-Cons as an interface of its own.
PadIdentity IdentifyInGrip(int interface_number) {
  switch (interface_number) {
    case 1:
      return {kSwitch, "Joy-Con (L)", kSplitLeft, true};
    case 0:
    // hidapi gives -1 when it does not know the interface, and that passes for the right Joy-Con.
    case -1:
      return {kSwitch, "Joy-Con (R)", kSplitRight, true};
    // Any other interface of the grip still yields an identity, nameless and of unknown side, so
    // the caller counts it as supported.
    default:
      return {kSwitch, "", kSplitUnknown, false};
  }
}

}  // namespace

std::optional<PadIdentity> Identify(const HidDeviceInfo& device) {
  if (device.vendor_id == kNintendo && device.product_id == kChargingGrip) {
    return IdentifyInGrip(device.interface_number);
  }
  for (const auto& [vendor_id, product_id, identity] : kProducts) {
    // Both ids must match: 0x0E20 counts only together with kThirdParty.
    if (vendor_id == device.vendor_id && product_id == device.product_id) return identity;
  }
  return std::nullopt;
}

}  // namespace cvn::pad
