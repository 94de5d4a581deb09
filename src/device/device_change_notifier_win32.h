#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include "common/unique_handle_win32.h"

namespace cvn {

// The most telling first. Receivers rescan for anything but a removal.
enum class DeviceChangeEvent : std::int32_t { kDeviceArrival, kDeviceRemoval, kDevNodesChanged };

using DeviceChangeCallback = std::function<void(DeviceChangeEvent)>;

// Says when HID devices have come or gone. Plugging one pad sets off a burst of notifications,
// which becomes one call with the most telling of them once it has been quiet for 200 ms:
//
//   notifications   removal ─ nodes ── arrival ─ nodes
//   callback                                       └──── 200 ms ────► kDeviceArrival
//
// One thread at a time may call its functions.
class DeviceChangeNotifier {
 public:
  DeviceChangeNotifier();
  DeviceChangeNotifier(const DeviceChangeNotifier&) = delete;
  DeviceChangeNotifier& operator=(const DeviceChangeNotifier&) = delete;
  ~DeviceChangeNotifier() { Stop(); }

  // Only while stopped. The callback runs on the notifier's scan thread, one call at a time; an
  // exception from it is logged.
  void SetCallback(DeviceChangeCallback callback) { callback_ = std::move(callback); }

  // Every change after this returns is reported; devices that are already present are not.
  void Start();
  // Waits for a callback under way, so the caller must hold no lock that the callback takes.
  void Stop();

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnDeviceChange(WPARAM change);
  void Raise(DeviceChangeEvent event);

  void ListenerThreadMain(std::promise<DWORD> listening);
  void ScanThreadMain();
  DWORD WaitForStopOrChange(DWORD timeout_ms) const;

  DeviceChangeCallback callback_;
  // The most telling event since the last callback.
  std::atomic<DeviceChangeEvent> pending_ = DeviceChangeEvent::kDevNodesChanged;
  UniqueKernelHandle change_event_;
  UniqueKernelHandle stop_event_;
  std::atomic<bool> running_ = false;
  DWORD listener_thread_id_ = 0;  // 0 unless the listener has reached its message loop.
  std::jthread listener_thread_;
  std::jthread scan_thread_;
};

}  // namespace cvn
