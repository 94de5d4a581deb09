#include "support/pads/pad_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace cvn::test {
namespace {

std::uint8_t TriggerByte(bool fully_pulled, float travel) {
  return fully_pulled ? 255 : static_cast<std::uint8_t>(std::lround(travel * 255));
}

}  // namespace

Bytes OpaqueDescriptor(const std::vector<ReportDeclaration>& reports) {
  Bytes descriptor = {
      0x05, 0x01, 0x09, 0x05, 0xA1, 0x01,        // A gamepad's application collection,
      0x06, 0x00, 0xFF,                          // whose usages are the vendor's own
      0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,  // and whose fields are all bytes.
  };
  for (const auto& [kind, id, size] : reports) {
    const auto count = static_cast<std::uint8_t>(size - 1);
    descriptor.insert(descriptor.end(), {0x85, id, 0x09, id, 0x95, count, kind, 0x02});
  }
  descriptor.push_back(0xC0);
  return descriptor;
}

void Put(Bytes& report, std::size_t offset, std::size_t size, std::int64_t value) {
  for (std::size_t i = 0; i < size; ++i) {
    report.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

void PutPair(Bytes& report, std::size_t offset, float x, float y) {
  Put(report, offset, 3, std::lround(x) | std::lround(y) << 12);
}

std::uint32_t PackButtons(std::uint32_t buttons, const std::vector<std::uint32_t>& layout) {
  std::uint32_t packed = 0;
  for (std::size_t bit = 0; bit < layout.size(); ++bit) {
    if (buttons & layout[bit]) packed |= 1U << bit;
  }
  return packed;
}

std::uint8_t HatOf(std::uint32_t buttons) {
  constexpr std::array<std::uint32_t, 8> kClockwise = {
      kPadUp,   kPadUp | kPadRight,  kPadRight, kPadDown | kPadRight,
      kPadDown, kPadDown | kPadLeft, kPadLeft,  kPadUp | kPadLeft};
  const std::uint32_t dpad = buttons & (kPadUp | kPadDown | kPadLeft | kPadRight);
  return static_cast<std::uint8_t>(std::ranges::find(kClockwise, dpad) - kClockwise.begin());
}

std::uint8_t LeftTriggerByte(const PadInput& input) {
  return TriggerByte(input.buttons & kPadZL, input.left_trigger);
}

std::uint8_t RightTriggerByte(const PadInput& input) {
  return TriggerByte(input.buttons & kPadZR, input.right_trigger);
}

}  // namespace cvn::test
