/*
 * Turns the host's calls into calls on the mapping runtime, logging a reason for those it refuses.
 * A mapping needs a loaded configuration and a target process before Start, which looks for the
 * window again if none is set. Pause, Resume and Stop then need a started mapping. The started
 * flag and the target pid are atomic because the runtime's callback clears both when the target
 * window closes, while the host may be reading them.
 */
#include "runtime/corvane_core.h"

#include <utility>

#include "common/log.h"
#include "common/wide_text_win32.h"
#include "device/device_json.h"
#include "runtime/log_tags.h"
#include "runtime/window_utils.h"

namespace cvn {
namespace {

bool IsEmpty(const char* text) { return !text || !*text; }

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns false so that a caller can log and fail in one statement.
bool Refuse(const char* reason) {
  Log(kError, kCoreTag, "%s", reason);
  return false;
}

}  // namespace

CorvaneCore::CorvaneCore()
    : runtime_({
          [](const char* type) { Log(kWarn, kCoreTag, "%s 手柄已断开，等待重连...", type); },
          [](const char* type) { Log(kInfo, kCoreTag, "%s 手柄已重连，映射已恢复", type); },
          [this] { OnTargetWindowClosed(); },
      }) {}

bool CorvaneCore::Init() {
  std::int32_t unset = kLogLevelUnset;
  // Sets the level only if none has been chosen, so a level set before Init is kept.
  g_log_level.compare_exchange_strong(unset, kDebug);
  runtime_.StartDeviceListening();
  Log(kInfo, kCoreTag, "DLL 初始化完成");
  return true;
}

void CorvaneCore::Shutdown() {
  if (started_) Stop();
  runtime_.Stop();  // Joins a worker that ended by itself.
  runtime_.StopDeviceListening();
  Log(kInfo, kCoreTag, "DLL 已销毁");
}

bool CorvaneCore::LoadConfig(const char* path) {
  if (IsEmpty(path)) return Refuse("配置文件路径为空");
  const std::wstring wide_path = Utf8ToWide(path);
  // The path was not empty above, so an empty result can only mean that the conversion failed.
  if (wide_path.empty()) {
    Log(kError, kCoreTag, "配置文件路径 UTF-8 转换失败: %s", path);
    return false;
  }
  if (!IsFile(wide_path)) {
    Log(kError, kCoreTag, "配置文件不存在: %s", path);
    return false;
  }
  // The wide path served just for the check; the runtime gets the UTF-8 one.
  if (!runtime_.LoadConfig(path)) {
    Log(kError, kCoreTag, "配置加载失败: %s", path);
    return false;
  }
  return true;
}

const char* CorvaneCore::GetActiveConfig() { return Keep(active_config_, runtime_.config_path()); }

std::int32_t CorvaneCore::GetDeviceCount() const {
  return runtime_.QueryDevices([](const DeviceManager& manager) {
    return static_cast<std::int32_t>(manager.devices().size());
  });
}

const char* CorvaneCore::GetDeviceList() {
  return Keep(device_list_json_, runtime_.QueryDevices(DeviceListJson));
}

const char* CorvaneCore::GetActiveDevice() {
  return Keep(active_device_json_, runtime_.QueryDevices(ActiveDeviceJson));
}

// The text is built before this is called, so the runtime's lock has been released by the time
// this one is taken. Storing it in a member lets the pointer outlive the call.
const char* CorvaneCore::Keep(ReturnedText& owner, std::string text) {
  const std::lock_guard lock(texts_mutex_);
  return owner.Keep(std::move(text));
}

bool CorvaneCore::SetActiveDeviceByType(const char* type) {
  if (IsEmpty(type)) return Refuse("设置活跃设备失败: device_type 为空");
  if (!runtime_.SetActiveDeviceByType(type)) {
    Log(kError, kCoreTag, "按类型设置活跃设备失败: \"%s\"", type);
    return false;
  }
  Log(kInfo, kCoreTag, "已按类型切换活跃设备: \"%s\"", type);
  return true;
}

bool CorvaneCore::SetActiveDeviceById(const char* stable_id) {
  if (IsEmpty(stable_id)) return Refuse("设置活跃设备失败: stable_id 为空");
  if (!runtime_.SetActiveDeviceById(stable_id)) {
    Log(kError, kCoreTag, "按 ID 设置活跃设备失败: \"%s\"", stable_id);
    return false;
  }
  Log(kInfo, kCoreTag, "已按 ID 切换活跃设备: \"%s\"", stable_id);
  return true;
}

bool CorvaneCore::SetTargetProcess(std::uint32_t pid) {
  const std::lock_guard lock(api_mutex_);
  target_pid_ = pid;  // Kept even without a window: Start looks again.
  if (pid == 0) {
    // No window means no restriction to one. A running mapping carries on, but the next Start is
    // refused while the pid is 0.
    Retarget(nullptr);
    Log(kInfo, kCoreTag, "已清除目标窗口");
    return true;
  }

  const HWND window = FindWindowByPid(pid);
  if (!window) {
    Log(kError, kCoreTag, "未找到 PID=%u 对应的窗口", pid);
    return false;
  }
  if (Retarget(window)) {
    Log(kInfo, kCoreTag, "映射运行中，目标窗口已热切换 (PID=%u)", pid);
  } else {
    Log(kInfo, kCoreTag, "目标窗口已设置 (PID=%u)", pid);
  }
  target_pid_ = pid;  // The old window may have closed meanwhile, which clears it.
  return true;
}

bool CorvaneCore::Retarget(HWND window) {
  // Read once, so that the branch taken and the result reported agree even if the window closes
  // meanwhile.
  const bool running = started_;
  if (running) {
    // Unlike SetTargetWindow, this cancels the interactions in progress before it changes the
    // window.
    runtime_.SwitchTargetWindow(window);
  } else {
    runtime_.SetTargetWindow(window);
  }
  return running;
}

void CorvaneCore::OnTargetWindowClosed() {
  Log(kWarn, kCoreTag, "目标窗口已关闭，映射自动停止。需重新设置目标进程后再启动");
  // With the pid at 0, Start refuses until the host calls SetTargetProcess again.
  target_pid_ = 0;
  started_ = false;
}

bool CorvaneCore::EnsureTargetWindow(std::uint32_t pid) {
  // A window found by SetTargetProcess is used as it is. The search below serves a process that
  // had no window yet at that time.
  if (runtime_.GetTargetWindow()) return true;
  const HWND window = FindWindowByPid(pid);
  if (!window) {
    Log(kWarn, kCoreTag, "未找到 PID=%u 对应的窗口", pid);
    Log(kError, kCoreTag, "启动失败：未找到 PID=%u 对应的窗口", pid);
    return false;
  }
  runtime_.SetTargetWindow(window);
  Log(kInfo, kCoreTag, "目标窗口已找到 (PID=%u)", pid);
  return true;
}

bool CorvaneCore::Start() {
  if (started_) return Refuse("映射已在运行中，请勿重复启动");
  if (!IsConfigLoaded()) return Refuse("启动失败：未加载配置");
  // One read, so that the check and the search use the same pid even if the callback clears it in
  // between.
  const std::uint32_t pid = target_pid_;
  if (pid == 0) return Refuse("启动失败：未设置目标进程，请先调用 CvnSetTargetProcess");
  if (!EnsureTargetWindow(pid)) return false;

  // Set first, because the worker clears it if it finds the window closed already.
  started_ = true;
  // Building the engine or creating the thread can throw. Without the reset, IsRunning would stay
  // true and later calls to Start would be refused.
  try {
    runtime_.Start();
  } catch (...) {
    started_ = false;
    throw;
  }
  Log(kInfo, kCoreTag, "映射已启动");
  return true;
}

bool CorvaneCore::Stop() {
  if (!started_) return Refuse("映射未在运行中");
  // Joins the worker first, so the flag drops once the mapping has really ended.
  runtime_.Stop();
  started_ = false;
  Log(kInfo, kCoreTag, "映射已停止");
  return true;
}

// Leaves the started flag set: a paused mapping can be stopped, and a Start is still refused.
bool CorvaneCore::Pause() {
  if (!started_) return Refuse("映射未在运行中，无法暂停");
  runtime_.Pause();
  Log(kInfo, kCoreTag, "映射已暂停");
  return true;
}

bool CorvaneCore::Resume() {
  if (!started_) return Refuse("映射未在运行中，无法恢复");
  runtime_.Resume();
  Log(kInfo, kCoreTag, "映射已恢复");
  return true;
}

// Does not ask for a started mapping. The runtime refuses by itself while it has no scene handler.
bool CorvaneCore::OnSceneNotify(const char* json) {
  if (IsEmpty(json)) return Refuse("场景通知 JSON 为空");
  return runtime_.OnSceneNotify(json);
}

}  // namespace cvn
