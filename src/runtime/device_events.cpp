// How MappingRuntime follows pads being plugged in and pulled out.
#include <optional>

#include "common/log.h"
#include "common/toast.h"
#include "runtime/log_tags.h"
#include "runtime/mapping_runtime.h"

namespace cvn {
namespace {

constexpr std::chrono::milliseconds kDeviceToastDuration(3000);

// Copies the type out of the record, so that it can still be used after a rescan has changed the
// list and after the lock is released.
std::optional<DeviceType> TypeOf(const DeviceRecord* record) {
  return record ? std::optional(record->type) : std::nullopt;
}

}  // namespace

void MappingRuntime::StartDeviceListening() {
  if (listening_) {
    Log(kWarn, kRuntimeTag, "设备监听已在运行，忽略重复启动");
    return;
  }
  notifier_.SetCallback([this](DeviceChangeEvent event) { OnDeviceChangeEvent(event); });
  // Handled as an arrival to pick up pads that were plugged in before listening began. It runs
  // before the notifier starts, so it does not overlap with a real event.
  OnDeviceChangeEvent(DeviceChangeEvent::kDeviceArrival);
  notifier_.Start();
  listening_ = true;
  Log(kInfo, kRuntimeTag, "设备监听已启动（事件驱动插拔检测）");
}

void MappingRuntime::StopDeviceListening() {
  // The exchange lets one caller through, so the destructor's call does nothing after an earlier
  // stop.
  if (!listening_.exchange(false)) return;
  notifier_.Stop();
  Log(kInfo, kRuntimeTag, "设备监听已停止");
}

void MappingRuntime::OnDeviceChangeEvent(DeviceChangeEvent event) {
  Log(kDebug, kRuntimeTag, "OnDeviceChangeEvent: event=%d, tick=%llu", static_cast<int>(event),
      GetTickCount64());
  if (event == DeviceChangeEvent::kDeviceRemoval) {
    OnDeviceRemovalEvent();
  } else {
    OnDeviceArrivalEvent();
  }
}

void MappingRuntime::OnDeviceRemovalEvent() {
  std::optional<DeviceType> last_removed;
  {
    const TimedLock lock(mutex_, LockUser::kOnDeviceRemovalEvent);
    for (const RemovedDevice& removed : device_manager_.QuickRemoveDisconnected()) {
      Log(kInfo, kRuntimeTag, "手柄断开(快速检测): %s (stable_id=\"%s\")",
          DeviceTypeName(removed.type), removed.stable_id.c_str());
      // Overwritten in each round: three pads pulled out at once give three log lines but one
      // toast, for the last of them.
      last_removed = removed.type;
    }
    // Runs whenever no pad is active, even if this event removed none. The exchange in
    // OnActiveDeviceLost keeps repeats out of the log.
    if (!device_manager_.GetActiveRecord()) OnActiveDeviceLost();
  }
  // After the lock is released, because the toast and the callback run code outside this class. A
  // callback that called back into the runtime would otherwise wait for a lock its own thread
  // holds.
  if (last_removed) AnnounceDisconnection(*last_removed);
}

void MappingRuntime::OnDeviceArrivalEvent() {
  std::optional<DeviceType> lost;
  std::optional<DeviceType> newest;
  {
    const TimedLock lock(mutex_, LockUser::kOnDeviceArrivalEvent);
    // Must be read before the scan, which may drop the active pad and with it the answer.
    const std::optional<DeviceType> active = TypeOf(device_manager_.GetActiveRecord());
    device_manager_.ScanDevices();
    // A removal can hide behind an arrival in the same burst.
    if (active && !device_manager_.GetActiveRecord()) {
      lost = active;
      OnActiveDeviceLost();
    }
    if (!device_manager_.devices().empty()) newest = device_manager_.devices().back().type;

    if (const DeviceRecord* back =
            paused_ ? nullptr : device_manager_.ReactivatePreferredDevice()) {
      // Not reached while paused, when the preferred pad is left alone and the flag for a missing
      // pad stays as it is.
      Log(kInfo, kRuntimeTag, "设备重连自动激活: stable_id=\"%s\", type=%s",
          back->stable_id.c_str(), DeviceTypeName(back->type));
      OnActiveDeviceFound();
    }
  }
  if (lost) AnnounceDisconnection(*lost);
  if (newest) AnnounceConnection(*newest);
}

void MappingRuntime::OnActiveDeviceLost() {
  action_sets_.CancelActiveInteractions();
  // Also while paused, or a resume would report a running mapping that has no pad.
  if (worker_running_ && !no_active_.exchange(true) && !paused_) {
    // Logged when the flag changes from false to true, so a second event without a pad is silent.
    Log(kInfo, kRuntimeTag, "所有设备已断开，worker 自动暂停，等待新设备接入");
  }
}

void MappingRuntime::OnActiveDeviceFound() {
  // Callers hold the mutex, so a worker that is about to wait cannot miss the change.
  if (no_active_.exchange(false)) cv_.notify_all();
}

void MappingRuntime::AnnounceDisconnection(DeviceType type) const {
  ShowToast(std::string(DeviceTypeName(type)) + " 手柄已断开", kDeviceToastDuration);
  callbacks_.on_device_disconnected(DeviceTypeName(type));
}

void MappingRuntime::AnnounceConnection(DeviceType type) const {
  ShowToast(std::string(DeviceTypeName(type)) + " 手柄已连接", kDeviceToastDuration);
  callbacks_.on_device_reconnected(DeviceTypeName(type));
}

}  // namespace cvn
