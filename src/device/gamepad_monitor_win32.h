#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/interruptible_sleep_win32.h"
#include "common/returned_text.h"
#include "device/device_change_notifier_win32.h"
#include "device/device_manager.h"
#include "device/monitor_snapshot.h"

namespace cvn {

enum MonitorEvent : std::int32_t { kDeviceConnected, kDeviceDisconnected, kInputChanged };

using MonitorEventCallback = void (*)(std::int32_t event, const char* json);

// The host's callback, or null. It runs on the thread that found the event, with no lock held.
inline std::atomic<MonitorEventCallback> g_monitor_callback = nullptr;

// Reports pads that come and go, and changes in the active pad's input, without mapping anything.
// Any threads may use it at once.
class GamepadMonitor {
 public:
  GamepadMonitor();
  GamepadMonitor(const GamepadMonitor&) = delete;
  GamepadMonitor& operator=(const GamepadMonitor&) = delete;
  ~GamepadMonitor() { Stop(); }

  // Reports, before it returns, how the pads differ from those reported so far. False when it is
  // running already.
  bool Start();
  // These three give false when it is not running. Stop waits for the callback to return.
  bool Stop();
  bool Pause();
  bool Resume();

  bool IsRunning() const { return phase_ != Phase::kStopped; }
  // Paused, or waiting for an active pad.
  bool IsSuspended() const { return paused_ || waiting_; }

  bool SetActiveDeviceByType(const std::string& type);
  bool SetActiveDeviceById(const std::string& stable_id);

  std::int32_t GetDeviceCount();
  // Each text is valid until the next call of its function.
  const char* GetDeviceListJson();
  const char* GetActiveDeviceJson();

 private:
  // Whoever moves the phase to kStarting or kStopping has the threads to itself. A lock would not
  // do: the callback runs during both, and may call back in.
  enum class Phase { kStopped, kStarting, kRunning, kStopping };

  bool Advance(Phase from, Phase to) { return phase_.compare_exchange_strong(from, to); }
  void StopThreads();

  void OnDeviceChangeEvent(DeviceChangeEvent event);
  void OnQuickRemoval();
  void ScanAndNotify();

  // These need the lock.
  void WaitIfNoDeviceIsActive();
  void OnDeviceActivated();
  std::string ReadChanges();

  void PollLoop();
  void Poll();

  std::mutex mutex_;  // Guards the members down to the next blank line.
  DeviceManager device_manager_;
  std::vector<RemovedDevice> known_devices_;  // As the host has been told.
  std::optional<MonitorSnapshot> snapshot_;   // Empty when the next reading only sets the base.
  ReturnedText list_json_;
  ReturnedText active_json_;

  std::atomic<Phase> phase_ = Phase::kStopped;
  // A change that should wake the poll thread is made under the lock, so that it cannot be missed.
  std::atomic<bool> stop_ = false;
  std::atomic<bool> paused_ = false;
  std::atomic<bool> waiting_ = false;
  std::condition_variable cv_;

  ReturnedText changes_json_;  // The poll thread's. The host may read it until the next one.
  InterruptibleSleep sleep_;
  std::jthread poll_thread_;
  DeviceChangeNotifier notifier_;
};

}  // namespace cvn
