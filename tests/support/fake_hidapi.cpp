#include "support/fake_hidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "gamepad/platform.h"

using Clock = std::chrono::steady_clock;

struct hid_device_ {
  std::shared_ptr<cvn::test::FakeDevice> device;
  std::deque<cvn::test::Bytes> reports;
  Clock::time_point next_report;
  bool dead = false;
  std::optional<std::thread::id> pending_reader;  // The thread whose read timed out.
  std::atomic<bool> in_call = false;
};

namespace cvn::test {

struct FakeDevice {
  std::unique_ptr<PadModel> model;
  std::string path;
  PadInput input;
  FakePad::Fault fault = FakePad::Fault::kNone;
  int outputs_until_pull = 0;
  std::vector<Bytes> output;
  int feature_requests = 0;
  bool stick_next_read = false;
  bool read_is_stuck = false;
};

namespace {

constexpr int kTimeoutSpeedUp = 50;
constexpr std::size_t kQueueSize = 64;  // As hidapi asks of Windows.

struct Bus {
  std::mutex mutex;  // Guards the bus, its devices and its handles, but for their `in_call` flags.
  std::condition_variable changed;
  std::vector<std::shared_ptr<FakeDevice>> plugged;
  std::vector<std::unique_ptr<hid_device>> handles;
  bool initialised = false;
  std::atomic<bool> in_call = false;
};

// Never destroyed: the library's poll threads may outlive the tests.
Bus& g_bus = *std::make_unique<Bus>().release();

void Require(bool rule, const char* breach) {
  if (rule) return;
  std::fprintf(stderr, "hidapi misused: %s\n", breach);
  std::abort();
}

// One call of hidapi, which must not overlap another with the same flag. It holds the bus's lock.
class Call {
 public:
  explicit Call(std::atomic<bool>& in_call) : in_call_(in_call) {
    Require(!in_call_.exchange(true), "two calls at once");
    lock_.lock();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call() { in_call_ = false; }

  std::unique_lock<std::mutex>& lock() { return lock_; }

 private:
  std::atomic<bool>& in_call_;
  std::unique_lock<std::mutex> lock_{g_bus.mutex, std::defer_lock};
};

void Broadcast(const FakeDevice& device, const Bytes& report) {
  if (report.empty() || device.fault == FakePad::Fault::kSilent) return;
  for (const auto& handle : g_bus.handles) {
    if (handle->device.get() != &device) continue;
    handle->reports.push_back(report);
    if (handle->reports.size() > kQueueSize) handle->reports.pop_front();
  }
  g_bus.changed.notify_all();
}

void Unplug(const std::shared_ptr<FakeDevice>& device) {
  std::erase(g_bus.plugged, device);
  for (const auto& handle : g_bus.handles) handle->dead |= handle->device == device;
  g_bus.changed.notify_all();
}

// Windows goes on with a read that timed out, on behalf of the thread that began it.
void EndPendingRead(hid_device& handle) {
  const auto reader = std::exchange(handle.pending_reader, std::nullopt);
  Require(!reader || reader == std::this_thread::get_id(), "another thread's read is pending");
}

// The stream is made as it is read, so a reader that the machine holds up never finds it silent.
int Read(hid_device& handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
  Call call(handle.in_call);
  EndPendingRead(handle);
  FakeDevice& device = *handle.device;
  if (std::exchange(device.stick_next_read, false)) {
    device.read_is_stuck = true;
    g_bus.changed.wait(call.lock(), [&] { return !device.read_is_stuck; });
  }

  const auto ready = [&] { return handle.dead || !handle.reports.empty(); };
  if (!g_bus.changed.wait_until(call.lock(), handle.next_report, ready)) {
    const Bytes report = device.model->InputReport(device.input);
    if (!report.empty() && device.fault != FakePad::Fault::kSilent) {
      handle.reports.push_back(report);
      handle.next_report = Clock::now() + device.model->period();
    }
  }
  if (!g_bus.changed.wait_for(call.lock(), timeout / kTimeoutSpeedUp, ready)) {
    handle.pending_reader = std::this_thread::get_id();
    return 0;
  }
  if (handle.dead) return -1;

  const std::size_t size = std::min(buffer.size(), handle.reports.front().size());
  std::copy_n(handle.reports.front().begin(), size, buffer.begin());
  handle.reports.pop_front();
  return static_cast<int>(size);
}

int Write(hid_device& handle, const Bytes& report) {
  const Call call(handle.in_call);
  if (handle.dead) return -1;
  FakeDevice& device = *handle.device;
  device.output.push_back(report);
  if (device.fault == FakePad::Fault::kNone) {
    for (const Bytes& answer : device.model->Answer(report)) Broadcast(device, answer);
  }
  if (device.outputs_until_pull > 0 && --device.outputs_until_pull == 0) Unplug(handle.device);
  return static_cast<int>(report.size());
}

std::string NewPath(const HidIdentity& identity) {
  static std::atomic<int> count = 0;
  char path[128];
  std::snprintf(path, sizeof path,
                R"(\\?\HID#VID_%04X&PID_%04X#fake&%d#{4d1e55b2-f16f-11cf-88cb-001111000030})",
                identity.vendor_id, identity.product_id, count++);
  return path;
}

}  // namespace

FakePad::FakePad(std::unique_ptr<PadModel> model, std::string path)
    : device_(std::make_shared<FakeDevice>()) {
  device_->path = path.empty() ? NewPath(model->identity()) : std::move(path);
  device_->model = std::move(model);
  Plug();
}

const std::string& FakePad::path() const { return device_->path; }

void FakePad::Plug() {
  const std::lock_guard lock(g_bus.mutex);
  g_bus.plugged.push_back(device_);
}

void FakePad::Pull() {
  const std::lock_guard lock(g_bus.mutex);
  Unplug(device_);
}

void FakePad::PullAfter(int outputs) {
  const std::lock_guard lock(g_bus.mutex);
  device_->outputs_until_pull = outputs;
}

void FakePad::SetFault(Fault fault) {
  const std::lock_guard lock(g_bus.mutex);
  device_->fault = fault;
}

void FakePad::Set(const PadInput& input) {
  const std::lock_guard lock(g_bus.mutex);
  device_->input = input;
  Broadcast(*device_, device_->model->InputReport(input));
}

void FakePad::StickNextRead() {
  const std::lock_guard lock(g_bus.mutex);
  device_->stick_next_read = true;
}

bool FakePad::read_is_stuck() const {
  const std::lock_guard lock(g_bus.mutex);
  return device_->read_is_stuck;
}

void FakePad::Unstick() {
  const std::lock_guard lock(g_bus.mutex);
  device_->read_is_stuck = false;
  g_bus.changed.notify_all();
}

std::vector<Bytes> FakePad::TakeOutput() {
  const std::lock_guard lock(g_bus.mutex);
  return std::exchange(device_->output, {});
}

int FakePad::feature_requests() const {
  const std::lock_guard lock(g_bus.mutex);
  return device_->feature_requests;
}

int OpenHidHandles() {
  const std::lock_guard lock(g_bus.mutex);
  return static_cast<int>(g_bus.handles.size());
}

bool IsHidapiInitialised() {
  const std::lock_guard lock(g_bus.mutex);
  return g_bus.initialised;
}

}  // namespace cvn::test

using namespace cvn::test;

int hid_init() {
  const Call call(g_bus.in_call);
  g_bus.initialised = true;
  return 0;
}

int hid_exit() {
  const Call call(g_bus.in_call);
  Require(g_bus.handles.empty(), "shut down with a device open");
  g_bus.initialised = false;
  return 0;
}

// No device has a serial number, nor any other text.
hid_device_info* hid_enumerate(unsigned short /*vendor_id*/, unsigned short /*product_id*/) {
  const Call call(g_bus.in_call);
  g_bus.initialised = true;
  hid_device_info* first = nullptr;
  hid_device_info** end = &first;
  for (const auto& device : g_bus.plugged) {
    const HidIdentity identity = device->model->identity();
    hid_device_info& info = *(*end = std::make_unique<hid_device_info>().release());
    info.path = strdup(device->path.c_str());
    info.vendor_id = identity.vendor_id;
    info.product_id = identity.product_id;
    info.interface_number = identity.interface_number;
    end = &info.next;
  }
  return first;
}

void hid_free_enumeration(hid_device_info* devs) {
  for (std::unique_ptr<hid_device_info> info(devs); info; info.reset(info->next)) {
    std::free(info->path);
  }
}

hid_device* hid_open_path(const char* path) {
  const Call call(g_bus.in_call);
  g_bus.initialised = true;
  for (const auto& device : g_bus.plugged) {
    if (device->path != path || device->fault == FakePad::Fault::kCannotOpen) continue;
    hid_device& handle = *g_bus.handles.emplace_back(std::make_unique<hid_device>());
    handle.device = device;
    return &handle;
  }
  return nullptr;
}

void hid_close(hid_device* dev) {
  Require(!dev->in_call, "closed during a call");
  const std::lock_guard lock(g_bus.mutex);
  EndPendingRead(*dev);
  std::erase_if(g_bus.handles, [dev](const auto& handle) { return handle.get() == dev; });
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds) {
  return Read(*dev, {data, length}, std::chrono::milliseconds(milliseconds));
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length) {
  return Write(*dev, Bytes(data, data + length));
}

int hid_get_feature_report(hid_device* dev, unsigned char* data, size_t length) {
  const Call call(dev->in_call);
  const Bytes report = dev->device->model->identity().feature_reports[data[0]];
  if (dev->dead || report.size() != length) return -1;
  ++dev->device->feature_requests;
  std::ranges::copy(report, data);
  return static_cast<int>(length);
}

namespace cvn::pad {

void WriteToDebugger(const char* /*text*/) {}
void LockConnectMutex() {}
void UnlockConnectMutex() {}

}  // namespace cvn::pad
