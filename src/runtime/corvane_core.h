#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "common/returned_text.h"
#include "runtime/mapping_runtime.h"

namespace cvn {

// The object behind the mapping exports, which corvane.h describes. It checks the host's arguments
// and the order of its calls, and leaves the work to the runtime. A text argument may be null.
class CorvaneCore {
 public:
  CorvaneCore();

  bool Init();
  void Shutdown();

  bool LoadConfig(const char* path);
  const char* GetActiveConfig();
  bool IsConfigLoaded() const { return !runtime_.config_path().empty(); }

  std::int32_t GetDeviceCount() const;
  const char* GetDeviceList();
  bool SetActiveDeviceByType(const char* type);
  bool SetActiveDeviceById(const char* stable_id);
  const char* GetActiveDevice();

  bool SetTargetProcess(std::uint32_t pid);
  std::uint32_t GetTargetProcess() const { return target_pid_; }

  bool Start();
  bool Stop();
  bool Pause();
  bool Resume();
  bool IsRunning() const { return started_; }
  // Paused, or waiting for an active pad.
  bool IsSuspended() const { return runtime_.IsSuspended(); }

  bool OnSceneNotify(const char* json);

  void ReleaseInputAtProcessExit() { runtime_.ReleaseInputAtProcessExit(); }

 private:
  void OnTargetWindowClosed();
  // True when the mapping was running.
  bool Retarget(HWND window);
  bool EnsureTargetWindow(std::uint32_t pid);
  const char* Keep(ReturnedText& owner, std::string text);

  std::atomic<bool> started_ = false;
  std::atomic<std::uint32_t> target_pid_ = 0;
  std::mutex api_mutex_;  // Lets one thread at a time change the target process.

  std::mutex texts_mutex_;  // Guards the three texts. Nothing is taken under it.
  ReturnedText device_list_json_;
  ReturnedText active_device_json_;
  ReturnedText active_config_;

  MappingRuntime runtime_;  // Last, since its threads use the members above.
};

}  // namespace cvn
