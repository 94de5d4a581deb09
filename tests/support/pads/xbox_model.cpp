#include "support/pads/xbox_model.h"

#include <cmath>

namespace cvn::test {
namespace {

void AppendWord(Bytes& report, std::uint32_t word) {
  report.push_back(static_cast<std::uint8_t>(word));
  report.push_back(static_cast<std::uint8_t>(word >> 8));
}

class XboxModel : public PadModel {
 public:
  // Wine's XInput reads the report through its descriptor, so this one has to be a real one.
  HidIdentity identity() const override {
    const Bytes descriptor = {
        0x05, 0x01, 0x09, 0x05, 0xA1, 0x01,              // A gamepad with
        0x09, 0x30, 0x09, 0x31, 0x09, 0x33, 0x09, 0x34,  // X, Y, Rx and Ry
        0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00,        //   from 0 to 65535,
        0x75, 0x10, 0x95, 0x04, 0x81, 0x02,              //   a word each;
        0x09, 0x32, 0x09, 0x35, 0x26, 0xFF, 0x00,        // Z and Rz up to 255,
        0x75, 0x08, 0x95, 0x02, 0x81, 0x02,              //   a byte each;
        0x05, 0x09, 0x19, 0x01, 0x29, 0x0A, 0x25, 0x01,  // ten buttons,
        0x75, 0x01, 0x95, 0x0A, 0x81, 0x02,              //   a bit each,
        0x95, 0x06, 0x81, 0x03,                          //   and padding;
        0x05, 0x01, 0x09, 0x39, 0x15, 0x01, 0x25, 0x08,  // a hat from 1 to 8,
        0x75, 0x08, 0x95, 0x01, 0x81, 0x42,              //   in a byte, 0 when released.
        0xC0,
    };
    return {0x045E, 0x028E, "Xbox 360 Controller", descriptor, {}};
  }

  std::chrono::milliseconds period() const override { return std::chrono::milliseconds(8); }

  Bytes InputReport(const PadInput& input) override {
    Bytes report;
    for (const float axis : {input.left_x, -input.left_y, input.right_x, -input.right_y}) {
      AppendWord(report, static_cast<std::uint32_t>(32768 + std::lround(axis * 32767)));
    }
    report.push_back(LeftTriggerByte(input));
    report.push_back(RightTriggerByte(input));
    AppendWord(report,
               PackButtons(input.buttons, {kPadSouth, kPadEast, kPadWest, kPadNorth, kPadL, kPadR,
                                           kPadMinus, kPadPlus, kPadLStick, kPadRStick}));
    report.push_back(static_cast<std::uint8_t>((HatOf(input.buttons) + 1) % 9));
    return report;
  }
};

}  // namespace

std::unique_ptr<PadModel> MakeXboxPad() { return std::make_unique<XboxModel>(); }

}  // namespace cvn::test
