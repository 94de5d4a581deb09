/*
 * Runs the mapping: it loads the configuration, builds the engine from it and starts, suspends and
 * stops the worker thread. Before Start a loaded configuration is just stored; while the worker
 * runs, a load rebuilds the engine on the spot. One mutex guards the configuration, the engine and
 * the devices, so host calls, device events and the worker take turns. Flags tell the worker to
 * stop or suspend, and a condition variable wakes it from suspension.
 */
#include "runtime/mapping_runtime.h"

#include <utility>
#include <vector>

#include "common/log.h"
#include "common/scoped_timer.h"
#include "config/config_reader.h"
#include "runtime/log_tags.h"

namespace cvn {

MappingRuntime::MappingRuntime(Callbacks callbacks) : callbacks_(std::move(callbacks)) {
  // The action sets ask this object for the target window, so they follow a change of window
  // without being rebuilt.
  action_sets_.SetTargetWindowProvider(this);
}

MappingRuntime::~MappingRuntime() {
  // Both threads must be finished before the members they use are destroyed, and destroying a
  // joinable std::thread would end the process.
  Stop();
  StopDeviceListening();
}

bool MappingRuntime::LoadConfig(const std::string& path) {
  const TimedLock lock(mutex_, LockUser::kLoadConfig);
  const bool reloading = worker_running_;
  if (reloading) {
    Log(kInfo, kRuntimeTag, "========== 开始重载配置 ==========");
    // Done before parsing, so the interactions end under the engine that began them. They stay
    // cancelled even if the new file turns out to be bad.
    action_sets_.CancelActiveInteractions();
  }

  // Parsed into a local, so a failure leaves the old configuration and its path in force.
  MappingConfig config;
  if (!ParseConfigFile(path, config)) {
    Log(kError, kRuntimeTag, "配置加载失败: %s", path.c_str());
    return false;
  }
  config_path_ = path;
  config_ = std::move(config);

  const auto interval = static_cast<int>(PollInterval().count());
  if (reloading) {
    ApplyReloadedConfig();
    Log(kInfo, kRuntimeTag, "========== 配置重载完成 ==========");
    Log(kInfo, kRuntimeTag, "  配置路径: %s, 操作集数量: %zu, 轮询间隔: %d ms", path.c_str(),
        action_sets_.size(), interval);
  } else {
    Log(kInfo, kRuntimeTag, "配置加载成功: %s (轮询间隔: %d ms)", path.c_str(), interval);
  }
  return true;
}

std::string MappingRuntime::config_path() const {
  const std::lock_guard lock(mutex_);
  return config_path_;
}

void MappingRuntime::ApplyReloadedConfig() {
  BuildEngine();
  if (config_.general.gamepad_overlay) {
    StartGamepadOverlay();
    return;
  }
  // Read before Stop, which would make the answer false.
  const bool was_running = gamepad_overlay_.IsRunning();
  gamepad_overlay_.Stop();  // Also one that is late in coming up.
  if (was_running) Log(kInfo, kRuntimeTag, "手柄 UI 覆盖窗口已关闭（配置变更）");
}

// An overlay that is already running takes the alpha and keeps its corner.
bool MappingRuntime::StartGamepadOverlay() {
  gamepad_overlay_.SetAlpha(config_.general.gamepad_overlay_alpha);
  return gamepad_overlay_.Start(ParseOverlayPosition(config_.general.gamepad_overlay_pos));
}

std::chrono::milliseconds MappingRuntime::PollInterval() const {
  const std::int32_t interval = config_.general.poll_interval;
  // A negative interval falls back to the default, while zero is kept: -5 gives the default, 0
  // gives 0 ms.
  return std::chrono::milliseconds(interval < 0 ? GeneralConfig().poll_interval : interval);
}

// Call with the mutex held. The order matters: the scene handler refers to the table, so the table
// is made first, and the action sets are built once both are in place.
void MappingRuntime::BuildEngine() {
  InitSceneTable();
  InitGameNotifyHandler();
  action_sets_.Build(config_);
  Log(kInfo, kRuntimeTag, "映射引擎已构建: %zu 个操作集", action_sets_.size());
}

void MappingRuntime::InitSceneTable() {
  const ScopedTimer timer("MappingRuntime::InitSceneTable");
  std::vector<std::string> names;
  for (const GameNotifyScene& scene : config_.scenes) names.push_back(scene.name);

  scene_table_ = names.empty() ? nullptr : std::make_unique<SceneTable>(names);
  // Passed on even when null, because the table the action sets knew has just been destroyed.
  action_sets_.SetSceneTable(scene_table_.get());
  if (scene_table_) {
    Log(kInfo, kRuntimeTag, "SceneTable 已就绪: %zu 个跟踪条目", scene_table_->size());
  } else {
    Log(kInfo, kRuntimeTag, "无场景定义，SceneTable 未创建");
  }
}

void MappingRuntime::InitGameNotifyHandler() {
  const ScopedTimer timer("MappingRuntime::InitGameNotifyHandler");
  // The previous handler still refers to the destroyed table, so nothing but its last scene id may
  // be used from here on.
  const auto previous = std::exchange(scene_handler_, nullptr);
  if (!scene_table_) {
    Log(kInfo, kRuntimeTag, "SceneTable 未创建，GameNotifySceneHandler 跳过");
    return;
  }
  scene_handler_ = std::make_unique<GameNotifySceneHandler>(*scene_table_, config_.scenes);
  Log(kInfo, kRuntimeTag, "GameNotifySceneHandler 已就绪");
  // Keeps the current scene across a reload. Without this, no scene would be active until the host
  // sent another notification.
  if (previous) scene_handler_->ReplayLastScene(previous->last_scene_id());
}

bool MappingRuntime::OnSceneNotify(const std::string& json) {
  const TimedLock lock(mutex_, LockUser::kOnSceneNotify);
  // There is no handler before the first Start, nor when the configuration declares no scenes.
  if (!scene_handler_) {
    Log(kWarn, kRuntimeTag,
        "GameNotifySceneHandler 未就绪，丢弃场景通知（配置无 game_notify_scene 或运行时未 Build）");
    return false;
  }
  return scene_handler_->OnNotify(json);
}

void MappingRuntime::SetTargetWindow(HWND window) {
  const TimedLock lock(mutex_, LockUser::kSetTargetWindow);
  AdoptTargetWindow(window);
  if (window) {
    Log(kInfo, kRuntimeTag, "目标窗口已设置: HWND=0x%p", window);
  } else {
    Log(kInfo, kRuntimeTag, "目标窗口已清除（不限制窗口）");
  }
}

void MappingRuntime::SwitchTargetWindow(HWND window) {
  const TimedLock lock(mutex_, LockUser::kSwitchTargetWindow);
  const WindowHandle previous = target_hwnd_;
  // Cancelled while the old window is still the target, before the new one takes its place.
  action_sets_.CancelActiveInteractions();
  AdoptTargetWindow(window);
  Log(kInfo, kRuntimeTag, "目标窗口已热切换: HWND=0x%p → 0x%p", previous, window);
}

// Call with the mutex held. The member and the global must change together, and the lost-focus
// mark belonged to the old window.
void MappingRuntime::AdoptTargetWindow(HWND window) {
  target_hwnd_ = window;
  g_target_window = window;
  focus_lost_ = false;
}

bool MappingRuntime::SetActiveDeviceByType(const std::string& type) {
  TimedLock lock(mutex_, LockUser::kSetActiveDeviceByType);
  // Comes before the switch, so interactions are cancelled even when no pad of that type is found
  // and the active pad stays.
  action_sets_.CancelActiveInteractions();
  if (!device_manager_.SetActiveDeviceByType(type)) {
    lock.SkipReleaseLine();
    return false;
  }
  OnActiveDeviceFound();
  return true;
}

bool MappingRuntime::SetActiveDeviceById(const std::string& stable_id) {
  const TimedLock lock(mutex_, LockUser::kSetActiveDeviceById);
  action_sets_.CancelActiveInteractions();
  if (!device_manager_.SetActiveDeviceById(stable_id)) return false;
  OnActiveDeviceFound();
  return true;
}

void MappingRuntime::Start() {
  // A worker whose window has closed may still be on its way out.
  if (stop_ && worker_.joinable()) worker_.join();
  if (worker_running_) {
    Log(kWarn, kRuntimeTag, "工作线程已在运行");
    return;
  }
  {
    // All under one hold, so that neither a load nor a device event can fall in between.
    const ScopedTimer timer("MappingRuntime::BuildEngine");
    const TimedLock lock(mutex_, LockUser::kBuildEngine);
    BuildEngine();
    // The flags are left over from the last run and must be reset before the new thread can read
    // them.
    stop_ = false;
    paused_ = false;
    no_active_ = !device_manager_.GetActiveRecord();
    poll_sleep_.Reset();
    // The old thread must have been joined by now, since assigning over a joinable std::thread
    // ends the process. The new one cannot get the mutex until this block is left, by which time
    // worker_running_ is set.
    worker_ = std::thread(&MappingRuntime::WorkerLoop, this);
    worker_running_ = true;
  }
  if (no_active_) Log(kInfo, kCoreTag, "未设置活跃设备，worker 启动后将暂停等待外部设置");
  Log(kInfo, kRuntimeTag, "工作线程已启动");
}

void MappingRuntime::Stop() {
  // Asks the thread and not worker_running_, so that a worker that ended by itself is joined too.
  if (!worker_.joinable()) return;
  const bool was_running = worker_running_;
  {
    // Under the lock, so that a worker about to suspend cannot miss it.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  // The worker may be suspended or sleeping between polls, and each wait needs its own wake-up.
  poll_sleep_.Interrupt();
  // Joined without the lock, which the worker may need on its way out. A thread cannot join
  // itself, so this must not be called from the worker.
  worker_.join();
  if (was_running) Log(kInfo, kRuntimeTag, "工作线程已停止");
}

void MappingRuntime::Pause() {
  if (!worker_running_) {
    Log(kWarn, kRuntimeTag, "未运行，无法暂停");
    return;
  }
  // The flag goes up before the cancel. The other way round, the worker could begin new
  // interactions between the two steps.
  if (paused_.exchange(true)) return;
  {
    const std::lock_guard lock(mutex_);
    action_sets_.CancelActiveInteractions();
  }
  Log(kInfo, kRuntimeTag, "映射已暂停");
}

void MappingRuntime::Resume() {
  if (!worker_running_) {
    Log(kWarn, kRuntimeTag, "未运行，无法恢复");
    return;
  }
  // Also passes when the worker is waiting for a pad. Clearing paused_ does not end that wait,
  // which lasts until a pad becomes active.
  if (!IsSuspended()) return;
  {
    const TimedLock lock(mutex_, LockUser::kResume);
    // Changed under the lock, so a worker between its check and its wait cannot miss the
    // notification.
    paused_ = false;
  }
  cv_.notify_all();
  Log(kInfo, kRuntimeTag, "映射已恢复");
}

}  // namespace cvn
