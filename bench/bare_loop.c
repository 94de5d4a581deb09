// The least that a mapper could do, as the baseline of latency_bench: reads a DualShock 4, and
// holds W while Cross is down.
#include <windows.h>

#include <hidapi.h>

enum { kSony = 0x054C, kDualShock4 = 0x09CC, kButtonByte = 5, kCross = 0x20, kScanCodeW = 0x11 };

int main(void) {
  hid_device* pad;
  while (!(pad = hid_open(kSony, kDualShock4, NULL))) Sleep(10);

  unsigned char report[64];
  for (int was_down = 0; hid_read(pad, report, sizeof report) > 0;) {
    const int down = report[kButtonByte] & kCross;
    if (down == was_down) continue;
    was_down = down;
    INPUT input = {
        .type = INPUT_KEYBOARD,
        .ki = {.wVk = 'W',
               .wScan = kScanCodeW,
               .dwFlags = KEYEVENTF_SCANCODE | (down ? 0 : KEYEVENTF_KEYUP)},
    };
    SendInput(1, &input, sizeof input);
  }
  return 0;
}
