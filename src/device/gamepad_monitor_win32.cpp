#include "device/gamepad_monitor_win32.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/log.h"
#include "common/no_throw.h"
#include "device/device_json.h"

namespace cvn {
namespace {

constexpr char kTag[] = "GamepadMonitor";
constexpr std::chrono::milliseconds kPollInterval{10};

using DeviceList = std::vector<RemovedDevice>;

DeviceList ListDevices(const DeviceManager& manager) {
  DeviceList list;
  for (const DeviceRecord& record : manager.devices()) {
    list.push_back({record.stable_id, record.type});
  }
  return list;
}

DeviceList Without(DeviceList devices, const DeviceList& others) {
  std::erase_if(devices, [&](const RemovedDevice& device) {
    return std::ranges::count(others, device.stable_id, &RemovedDevice::stable_id) > 0;
  });
  return devices;
}

// Logs `announcement`, if there is one, when there is a callback to call.
void Report(MonitorEvent event, const DeviceList& devices, const char* announcement = nullptr) {
  for (const RemovedDevice& device : devices) {
    const MonitorEventCallback callback = g_monitor_callback;
    if (!callback) continue;
    if (announcement) Log(kInfo, kTag, "%s", announcement);
    callback(event, DeviceJson(device.stable_id, device.type).c_str());
  }
}

}  // namespace

GamepadMonitor::GamepadMonitor() {
  notifier_.SetCallback([this](DeviceChangeEvent event) { OnDeviceChangeEvent(event); });
}

bool GamepadMonitor::Start() {
  if (!Advance(Phase::kStopped, Phase::kStarting)) return false;
  stop_ = false;
  paused_ = false;
  waiting_ = true;
  sleep_.Reset();
  try {
    ScanAndNotify();
    notifier_.Start();
    poll_thread_ = std::jthread(&GamepadMonitor::PollLoop, this);
  } catch (...) {
    StopThreads();
    throw;
  }
  phase_ = Phase::kRunning;
  Log(kInfo, kTag, "已启动（首扫已完成 + 事件驱动插拔 + 输入轮询 %d ms）",
      static_cast<int>(kPollInterval.count()));
  return true;
}

bool GamepadMonitor::Stop() {
  if (!Advance(Phase::kRunning, Phase::kStopping)) return false;
  StopThreads();
  Log(kInfo, kTag, "已停止");
  return true;
}

void GamepadMonitor::StopThreads() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  sleep_.Interrupt();
  notifier_.Stop();
  if (poll_thread_.joinable()) poll_thread_.join();
  phase_ = Phase::kStopped;
}

bool GamepadMonitor::Pause() {
  if (!IsRunning()) return false;
  if (!paused_.exchange(true)) Log(kInfo, kTag, "%s", "已暂停（worker 将进入 cv.wait，CPU = 0%）");
  return true;
}

bool GamepadMonitor::Resume() {
  if (!IsRunning()) return false;
  if (!IsSuspended()) return true;
  {
    const std::lock_guard lock(mutex_);
    snapshot_.reset();
    paused_ = false;
  }
  cv_.notify_all();
  Log(kInfo, kTag, "已恢复（worker 已唤醒）");
  return true;
}

bool GamepadMonitor::SetActiveDeviceByType(const std::string& type) {
  const std::lock_guard lock(mutex_);
  if (!device_manager_.SetActiveDeviceByType(type)) return false;
  OnDeviceActivated();
  return true;
}

bool GamepadMonitor::SetActiveDeviceById(const std::string& stable_id) {
  const std::lock_guard lock(mutex_);
  if (!device_manager_.SetActiveDeviceById(stable_id)) return false;
  OnDeviceActivated();
  return true;
}

std::int32_t GamepadMonitor::GetDeviceCount() {
  const std::lock_guard lock(mutex_);
  return static_cast<std::int32_t>(device_manager_.devices().size());
}

const char* GamepadMonitor::GetDeviceListJson() {
  const std::lock_guard lock(mutex_);
  return list_json_.Keep(DeviceListJson(device_manager_));
}

const char* GamepadMonitor::GetActiveDeviceJson() {
  const std::lock_guard lock(mutex_);
  return active_json_.Keep(ActiveDeviceJson(device_manager_));
}

void GamepadMonitor::OnDeviceChangeEvent(DeviceChangeEvent event) {
  if (event == DeviceChangeEvent::kDeviceRemoval) {
    OnQuickRemoval();
  } else {
    ScanAndNotify();
  }
}

void GamepadMonitor::OnQuickRemoval() {
  std::unique_lock lock(mutex_);
  const DeviceList removed = device_manager_.QuickRemoveDisconnected();
  for (const RemovedDevice& device : removed) {
    Log(kInfo, kTag, "手柄断开(快速检测): %s (stable_id=\"%s\")", DeviceTypeName(device.type),
        device.stable_id.c_str());
  }
  known_devices_ = Without(known_devices_, removed);
  WaitIfNoDeviceIsActive();
  lock.unlock();

  Report(kDeviceDisconnected, removed);
}

void GamepadMonitor::ScanAndNotify() {
  std::unique_lock lock(mutex_);
  device_manager_.ScanDevices();
  DeviceList current = ListDevices(device_manager_);
  const DeviceList disconnected = Without(known_devices_, current);
  const DeviceList connected = Without(current, known_devices_);
  known_devices_ = std::move(current);
  for (const RemovedDevice& device : disconnected) {
    Log(kInfo, kTag, "手柄断开: %s (stable_id=\"%s\")", DeviceTypeName(device.type),
        device.stable_id.c_str());
  }
  for (const RemovedDevice& device : connected) {
    Log(kInfo, kTag, "手柄已连接: %s (stable_id=\"%s\")", DeviceTypeName(device.type),
        device.stable_id.c_str());
  }

  // A removal that shares its burst with an arrival is seen only here.
  WaitIfNoDeviceIsActive();
  if (const DeviceRecord* record =
          paused_ ? nullptr : device_manager_.ReactivatePreferredDevice()) {
    Log(kInfo, kTag, "设备重连自动激活: stable_id=\"%s\", type=%s", record->stable_id.c_str(),
        DeviceTypeName(record->type));
    OnDeviceActivated();
  }
  lock.unlock();

  Report(kDeviceDisconnected, disconnected, "执行设备断开回调");
  Report(kDeviceConnected, connected, "执行设备连接回调");
}

void GamepadMonitor::WaitIfNoDeviceIsActive() {
  if (device_manager_.GetActiveRecord()) return;
  if (!IsSuspended()) Log(kInfo, kTag, "所有设备已断开，worker 自动暂停，等待新设备接入");
  // Also during a pause, or a resume would go on to poll nothing.
  waiting_ = true;
}

void GamepadMonitor::OnDeviceActivated() {
  snapshot_.reset();
  waiting_ = false;
  cv_.notify_all();
}

std::string GamepadMonitor::ReadChanges() {
  GamepadState state;
  if (!device_manager_.ReadActiveState(state)) return {};
  const std::optional<MonitorSnapshot> before =
      std::exchange(snapshot_, MakeMonitorSnapshot(state));
  return before ? DiffMonitorSnapshot(*before, *snapshot_) : std::string();
}

void GamepadMonitor::PollLoop() {
  Log(kInfo, kTag, "输入轮询线程开始运行");
  while (!stop_) {
    NoThrow(kTag, "PollLoop", [this] { Poll(); });
    sleep_.For(kPollInterval);
  }
  Log(kInfo, kTag, "输入轮询线程已退出");
}

void GamepadMonitor::Poll() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [this] { return stop_ || !IsSuspended(); });
  if (stop_) return;
  std::string changes = ReadChanges();
  lock.unlock();

  if (changes.empty()) return;
  Log(kInfo, kTag, "状态差异: %s", changes.c_str());
  if (const MonitorEventCallback callback = g_monitor_callback) {
    Log(kInfo, kTag, "执行状态变化回调");
    callback(kInputChanged, changes_json_.Keep(std::move(changes)));
  }
}

}  // namespace cvn
