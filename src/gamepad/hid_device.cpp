/*
 * Wraps hidapi for one thread that reads and any number that write. Each device is opened twice,
 * so that a write need not wait for a read that is blocking on the other handle. Writes, feature
 * reports and changes of handles take the device's write mutex, while Read takes none. A second,
 * process-wide mutex covers starting and ending hidapi, listing devices and opening them.
 */
#include "gamepad/hid_device.h"

#include <hidapi.h>

#include <algorithm>
#include <array>
#include <utility>

namespace cvn::pad {
namespace {

struct Hidapi {
  std::mutex mutex;  // Guards the count, and the calls that touch hidapi's process-wide state.
  int sessions = 0;
};

// Never destroyed: poll threads may outlive the static destructors.
Hidapi& GetHidapi() {
  static Hidapi& hidapi = *std::make_unique<Hidapi>().release();
  return hidapi;
}

HidHandles::Handle OpenHandle(const std::string& path) {
  const std::lock_guard lock(GetHidapi().mutex);
  return HidHandles::Handle(hid_open_path(path.c_str()));
}

}  // namespace

HidSession::HidSession() {
  const std::lock_guard lock(GetHidapi().mutex);
  if (GetHidapi().sessions++ == 0) hid_init();
}

HidSession::~HidSession() {
  const std::lock_guard lock(GetHidapi().mutex);
  if (--GetHidapi().sessions == 0) hid_exit();
}

std::vector<HidDeviceInfo> EnumerateHidDevices() {
  // The session must come before the lock, since its constructor and destructor take the same
  // mutex, which is not recursive. Destruction in reverse order frees the list, then unlocks, then
  // ends the session.
  const HidSession session;
  const std::lock_guard lock(GetHidapi().mutex);
  const std::unique_ptr<hid_device_info, decltype(&hid_free_enumeration)> list(
      hid_enumerate(0, 0), &hid_free_enumeration);
  std::vector<HidDeviceInfo> devices;
  for (const hid_device_info* info = list.get(); info; info = info->next) {
    if (!info->path) continue;
    devices.push_back({info->path, info->vendor_id, info->product_id, info->interface_number});
  }
  return devices;
}

void HidHandles::Closer::operator()(hid_device* handle) const { hid_close(handle); }

std::unique_ptr<HidHandles> OpenHidDevice(const std::string& path) {
  auto handles = std::make_unique<HidHandles>();
  handles->path = path;
  handles->reader = OpenHandle(path);
  // If the second open fails, dropping `handles` closes the reader again.
  if (handles->reader) handles->writer = OpenHandle(path);
  return handles->writer ? std::move(handles) : nullptr;
}

void HidDevice::Attach(std::unique_ptr<HidHandles> handles) {
  const std::lock_guard lock(write_mutex_);
  // The parameter now holds the old handles, which are closed only after the lock is released.
  handles_.swap(handles);
  cancelled_ = false;
  read_pending_ = false;
}

void HidDevice::Close() {
  // Declared before the lock and so destroyed after it, which keeps writers from waiting while the
  // handles close.
  std::unique_ptr<HidHandles> closed;
  const std::lock_guard lock(write_mutex_);
  handles_.swap(closed);
  cancelled_ = true;
}

int HidDevice::Read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) {
  // Clears what an earlier, longer report left behind.
  std::ranges::fill(report, 0);
  // The flag is tested first because Close leaves no handles to look into. The reader alone is
  // null once HandOver has failed to open it again.
  if (cancelled_ || !handles_->reader) return -1;
  const int size = hid_read_timeout(handles_->reader.get(), report.data(), report.size(),
                                    static_cast<int>(timeout.count()));
  // A size of 0 means that the time ran out, and a negative one that the read failed.
  read_pending_ = size == 0;
  return size;
}

// Unless the read has ended by now, hidapi can only call it off by closing the handle. A device
// that does not open again counts as lost.
void HidDevice::HandOver() {
  std::array<std::uint8_t, 1> dropped;
  // A last read without waiting settles it: a report that has arrived is dropped, and like a
  // failure it leaves nothing pending.
  if (!read_pending_ || Read(dropped, std::chrono::milliseconds(0)) != 0) return;
  // The new handle is opened before the assignment closes the old one.
  handles_->reader = OpenHandle(handles_->path);
  read_pending_ = false;
}

void HidDevice::Write(std::span<const std::uint8_t> report) {
  const std::lock_guard lock(write_mutex_);
  if (!cancelled_) hid_write(handles_->writer.get(), report.data(), report.size());
}

void HidDevice::GetFeatureReport(std::span<std::uint8_t> report) {
  const std::lock_guard lock(write_mutex_);
  if (!cancelled_) hid_get_feature_report(handles_->writer.get(), report.data(), report.size());
}

void HidDevice::Cancel() {
  const std::lock_guard lock(write_mutex_);
  // Leaves the handles open: a read under way runs to its end or timeout, and later reads return
  // -1 until Attach clears the flag.
  cancelled_ = true;
}

}  // namespace cvn::pad
