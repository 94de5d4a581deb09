#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/interruptible_sleep_win32.h"
#include "common/scene_table.h"
#include "common/target_window.h"
#include "config/mapping_config.h"
#include "device/device_change_notifier_win32.h"
#include "device/device_manager.h"
#include "input/desktop_win32.h"
#include "mapping/action_set_manager.h"
#include "overlay/gamepad_overlay.h"
#include "overlay/radial_menu_overlay.h"
#include "overlay/toast_overlay.h"
#include "runtime/config_watcher.h"
#include "runtime/fair_mutex.h"
#include "runtime/game_notify_scene_handler.h"
#include "runtime/timed_lock.h"

namespace cvn {

// Owns all that the mapping needs while it runs, and the one lock that serialises it. Three kinds
// of thread meet here, each with a source file: the host's (mapping_runtime.cpp), the worker
// (mapping_worker.cpp) and the notifier's (device_events.cpp).
class MappingRuntime : public ITargetWindowProvider {
 public:
  struct Callbacks {
    // Both get the name of the pad's type, and run without the lock.
    std::function<void(const char* type)> on_device_disconnected;
    std::function<void(const char* type)> on_device_reconnected;
    // Runs on the ending worker, with the lock held.
    std::function<void()> on_target_window_closed;
  };

  explicit MappingRuntime(Callbacks callbacks);
  ~MappingRuntime() override;

  // A file that does not load leaves the previous configuration in force.
  bool LoadConfig(const std::string& path);
  // Empty until a configuration has loaded.
  std::string config_path() const;

  // Without a target window, whichever window has the focus is mapped to.
  WindowHandle GetTargetWindow() const override { return target_hwnd_; }
  void SetTargetWindow(HWND window);
  // The same while the mapping is started: held input is released first.
  void SwitchTargetWindow(HWND window);

  bool OnSceneNotify(const std::string& json);

  // Scans once, then follows the system's notifications.
  void StartDeviceListening();
  void StopDeviceListening();
  // Both release held input, whether or not they find the pad.
  bool SetActiveDeviceByType(const std::string& type);
  bool SetActiveDeviceById(const std::string& stable_id);
  // Returns what `query` makes of the device manager, under the lock.
  template <typename Query>
  auto QueryDevices(Query query) const {
    const std::lock_guard lock(mutex_);
    return query(device_manager_);
  }

  // One thread at a time may call these four. Start builds the engines afresh.
  void Start();
  void Stop();
  void Pause();
  void Resume();

  bool IsSuspended() const { return paused_ || no_active_; }

  // Takes no lock: the process is ending, and the thread that held it may be gone.
  void ReleaseInputAtProcessExit() { action_sets_.simulator().ReleaseAll(); }

 private:
  // These need the lock held.
  void BuildEngine();
  void InitSceneTable();
  void InitGameNotifyHandler();
  void ApplyReloadedConfig();
  bool StartGamepadOverlay();
  void AdoptTargetWindow(HWND window);
  std::chrono::milliseconds PollInterval() const;
  void OnActiveDeviceLost();
  void OnActiveDeviceFound();
  void Tick();
  void OnTargetWindowClosed();
  void OnFocusLost();
  void ReleaseInput();

  void WorkerLoop();
  void BeginWork();
  void InitOverlays();
  void WaitWhileSuspended();
  void RunPass();
  void EndWork();

  void OnDeviceChangeEvent(DeviceChangeEvent event);
  void OnDeviceRemovalEvent();
  void OnDeviceArrivalEvent();
  void AnnounceDisconnection(DeviceType type) const;
  void AnnounceConnection(DeviceType type) const;

  const Callbacks callbacks_;

  // Guards the members from here to `focus_lost_`. It comes after the core's `api_mutex_`, and
  // before the device scan's lock.
  mutable FairMutex mutex_;
  DeviceManager device_manager_;
  Win32Desktop desktop_;
  MappingConfig config_;
  std::string config_path_;
  std::unique_ptr<SceneTable> scene_table_;
  std::unique_ptr<GameNotifySceneHandler> scene_handler_;
  ActionSetManager action_sets_{desktop_};
  GamepadOverlay gamepad_overlay_;
  bool focus_lost_ = false;  // Everything has been released because another window has the focus.

  // Their windows belong to the worker, and live as long as it does.
  RadialMenuOverlay radial_overlay_;
  ToastOverlay toast_overlay_;

  DeviceChangeNotifier notifier_;
  ConfigWatcher config_watcher_;

  // These are read without the lock.
  std::atomic<HWND> target_hwnd_ = nullptr;
  std::atomic<bool> listening_ = false;
  std::atomic<bool> worker_running_ = false;
  std::atomic<bool> paused_ = false;     // By the host.
  std::atomic<bool> no_active_ = false;  // The worker waits for a pad.
  std::atomic<bool> stop_ = false;

  std::condition_variable_any cv_;  // Wakes a suspended worker.
  InterruptibleSleep poll_sleep_;
  std::thread worker_;
};

}  // namespace cvn
