// The worker thread of MappingRuntime:
//
//   BeginWork ─► pass ─► pass ─► ... ─► EndWork      on a stop, or when the target window closes
//
// where a pass is one tick under the lock and a sleep without it, or, while the mapping is paused
// or has no pad, a bounded wait.
#include <utility>

#include "common/log.h"
#include "common/message_pump_win32.h"
#include "common/no_throw.h"
#include "common/toast.h"
#include "runtime/log_tags.h"
#include "runtime/mapping_runtime.h"

namespace cvn {
namespace {

// How often a suspended worker serves its windows.
constexpr std::chrono::milliseconds kSuspendedWait(100);

}  // namespace

void MappingRuntime::WorkerLoop() {
  Log(kInfo, kRuntimeTag, "工作线程开始运行");
  NoThrow(kRuntimeTag, "BeginWork", [this] { BeginWork(); });
  while (!stop_) {
    if (IsSuspended()) {
      NoThrow(kRuntimeTag, "WaitWhileSuspended", [this] { WaitWhileSuspended(); });
    } else {
      RunPass();
    }
  }
  EndWork();
  Log(kInfo, kRuntimeTag, "工作线程已退出");
}

void MappingRuntime::BeginWork() {
  InitOverlays();

  const std::lock_guard lock(mutex_);
  g_target_window = target_hwnd_.load();
  if (InputSimulator& simulator = action_sets_.simulator(); !simulator.IsInitialized()) {
    simulator.Initialize();
    Log(kInfo, "ActionSetManager", "输入模拟器已初始化 (后端=%s)", simulator.BackendName());
  }

  const GeneralConfig& general = config_.general;
  if (!general.gamepad_overlay || gamepad_overlay_.IsRunning()) return;
  if (StartGamepadOverlay()) {
    Log(kInfo, kRuntimeTag, "手柄 UI 覆盖窗口已启用 (位置=%s, 透明度=%d)",
        general.gamepad_overlay_pos.c_str(), general.gamepad_overlay_alpha);
  } else {
    Log(kWarn, kRuntimeTag, "手柄 UI 覆盖窗口启动失败");
  }
}

void MappingRuntime::InitOverlays() {
  if (radial_overlay_.Create()) {
    g_radial_menu_overlay = &radial_overlay_;
  } else {
    Log(kWarn, kRuntimeTag, "径向菜单覆盖窗口初始化失败，菜单 UI 将不可用");
  }
  if (toast_overlay_.Create()) {
    PublishToastOverlay(&toast_overlay_);
  } else {
    Log(kWarn, kRuntimeTag, "Toast 提示覆盖窗口初始化失败，提示功能将不可用");
  }
}

void MappingRuntime::WaitWhileSuspended() {
  PumpMessages();
  Log(kDebug, kRuntimeTag, "Worker: 挂起路径获取 mutex_ (paused=%d, no_active=%d, tick=%llu)",
      paused_.load(), no_active_.load(), GetTickCount64());
  const TimedLock lock(mutex_, LockUser::kWorkerSuspended);
  action_sets_.HideClosedRadialMenu();
  cv_.wait_for(mutex_, kSuspendedWait, [this] { return stop_ || !IsSuspended(); });
}

void MappingRuntime::RunPass() {
  std::chrono::milliseconds interval;
  {
    const TimedLock lock(mutex_, LockUser::kWorkerTick);
    // A pause may have released everything while we waited for the lock.
    if (IsSuspended()) return;
    if (!NoThrow(kRuntimeTag, "Tick", [this] { Tick(); })) ReleaseInput();
    interval = PollInterval();
  }
  if (!stop_) poll_sleep_.For(interval);
}

void MappingRuntime::Tick() {
  const HWND target = target_hwnd_;
  if (target && !IsWindow(target)) return OnTargetWindowClosed();

  // Drawing takes time, so it comes before the look at the focus.
  PumpMessages();
  if (target && GetForegroundWindow() != target) return OnFocusLost();
  focus_lost_ = false;

  if (GamepadState state; device_manager_.ReadActiveState(state)) action_sets_.Update(state);
  action_sets_.HideClosedRadialMenu();
}

void MappingRuntime::OnTargetWindowClosed() {
  Log(kWarn, kRuntimeTag, "目标窗口已关闭，工作线程将自动退出");
  // Before the callback, which lets the host start again: that start has to see this worker ending.
  stop_ = true;
  action_sets_.CancelActiveInteractions();
  target_hwnd_ = nullptr;
  callbacks_.on_target_window_closed();
}

void MappingRuntime::OnFocusLost() {
  if (std::exchange(focus_lost_, true)) return;
  action_sets_.CancelActiveInteractions();
  radial_overlay_.Hide();
  Log(kDebug, kRuntimeTag, "目标窗口失去焦点，释放所有按键");
}

void MappingRuntime::ReleaseInput() {
  NoThrow(kRuntimeTag, "ReleaseInput", [this] { action_sets_.CancelActiveInteractions(); });
}

void MappingRuntime::EndWork() {
  {
    const std::lock_guard lock(mutex_);
    ReleaseInput();
  }
  PublishToastOverlay(nullptr);
  g_radial_menu_overlay = nullptr;
  g_target_window = nullptr;
  toast_overlay_.Destroy();
  radial_overlay_.Destroy();
  worker_running_ = false;
  paused_ = false;
  no_active_ = false;
}

}  // namespace cvn
