// The library's only door to hidapi, which is not safe for threads by itself.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct hid_device_;

namespace cvn::pad {

// Keeps hidapi initialised. The last one to go shuts it down, which unloads the system's HID
// library whatever devices are still open.
class HidSession {
 public:
  HidSession();
  HidSession(const HidSession&) = delete;
  HidSession& operator=(const HidSession&) = delete;
  ~HidSession();
};

struct HidDeviceInfo {
  std::string path;
  std::uint16_t vendor_id = 0;
  std::uint16_t product_id = 0;
  int interface_number = 0;
};

std::vector<HidDeviceInfo> EnumerateHidDevices();

// A device, opened twice. Every call on a hidapi handle frees and replaces that handle's error
// text, so a write beside a read could free it twice; and a write must not wait for a read to end.
struct HidHandles {
  struct Closer {
    void operator()(hid_device_* handle) const;
  };
  using Handle = std::unique_ptr<hid_device_, Closer>;

  HidSession session;
  std::string path;
  Handle reader;
  Handle writer;
};

// Null when the device does not open.
std::unique_ptr<HidHandles> OpenHidDevice(const std::string& path);

// A controller's line. One thread at a time, its reader, may attach, read, hand over and close it;
// any thread may do the rest. Failed writes go unreported: a lost device shows in the next read.
class HidDevice {
 public:
  void Attach(std::unique_ptr<HidHandles> handles);
  void Close();

  // The report's size, 0 after the time-out, or -1 when the device is lost or cancelled. The rest
  // of `report` is cleared.
  int Read(std::span<std::uint8_t> report, std::chrono::milliseconds timeout);

  // Lets another thread be the reader. A read that timed out goes on in the name of its thread:
  // Windows aborts it when that thread ends, and no other can call it off before its buffers are
  // freed.
  void HandOver();

  void Write(std::span<const std::uint8_t> report);
  // `report` begins with the id that is wanted.
  void GetFeatureReport(std::span<std::uint8_t> report);

  // Cuts the line until the next Attach. Once this has returned nothing more reaches the device, so
  // a reader that is slow to end cannot disturb whoever opens the device next.
  void Cancel();
  bool cancelled() const { return cancelled_; }

 private:
  std::mutex write_mutex_;  // Guards the writing handle, and changes to the two members below.
  std::unique_ptr<HidHandles> handles_;
  std::atomic<bool> cancelled_ = true;  // Always so without handles.

  bool read_pending_ = false;  // The reader's own.
};

}  // namespace cvn::pad
