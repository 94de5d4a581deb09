#include "device/fake_pads.h"

namespace cvn::test {
namespace {

FakePads* g_pads = nullptr;

FakeController Find(int handle) {
  return g_pads->controllers.contains(handle) ? g_pads->controllers[handle] : FakeController();
}

}  // namespace

FakePads::FakePads() { g_pads = this; }
FakePads::~FakePads() { g_pads = nullptr; }

}  // namespace cvn::test

using cvn::test::Find;
using cvn::test::g_pads;

std::optional<cvn::XInputReading> cvn::ReadXInputSlot(std::int32_t slot) {
  return g_pads->slots.at(slot);
}

int PadConnectDevices() { return static_cast<int>(g_pads->controllers.size()); }
void PadDisconnectAndDisposeAll() { g_pads->controllers.clear(); }
bool PadStillConnected(int handle) { return g_pads->controllers.contains(handle); }
int PadGetControllerType(int handle) { return Find(handle).type; }
const char* PadGetDevicePath(int handle) { return Find(handle).path; }
PadSimpleState PadGetSimpleState(int handle) { return Find(handle).state; }
PadImuState PadGetIMUState(int handle) { return Find(handle).imu; }

int PadGetConnectedDeviceHandles(int* out, int size) {
  int count = 0;
  for (const auto& [handle, controller] : g_pads->controllers) {
    if (count < size) out[count++] = handle;
  }
  return count;
}
