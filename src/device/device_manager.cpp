#include "device/device_manager.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "common/log.h"
#include "common/scoped_timer.h"
#include "common/string_utils.h"
#include "common/toast.h"
#include "device/stable_id.h"
#include "device/xinput_slot.h"
#include "device/xinput_state.h"
#include "gamepad/corvane_pad.h"

namespace cvn {
namespace {

constexpr char kTag[] = "DeviceManager";
constexpr std::chrono::milliseconds kFailureToastDuration{2000};

// Keeps the scans of all managers apart, since they share the gamepad library.
std::mutex g_scan_mutex;

// The word by which the host chooses a pad of this type, in lower case.
std::string_view FamilyOf(DeviceType type) {
  switch (type) {
    case DeviceType::Xbox:
      return "xbox";
    case DeviceType::DualShock4:
    case DeviceType::DualSense:
      return "ps";
    case DeviceType::SwitchPro:
    case DeviceType::JoyConL:
    case DeviceType::JoyConR:
    case DeviceType::JoyConPair:
      return "switch";
    case DeviceType::Unknown:
      break;
  }
  return {};
}

template <typename Field>
const DeviceRecord* FindBy(const std::vector<DeviceRecord>& devices, Field field,
                           const auto& value) {
  const auto found = std::ranges::find(devices, value, field);
  return found == devices.end() ? nullptr : &*found;
}

DeviceRecord MakeLibraryRecord(std::int32_t handle) {
  const char* const path = PadGetDevicePath(handle);
  return {.stable_id = BuildHidStableId(path ? path : ""),
          .type = DeviceTypeFromLibrary(PadGetControllerType(handle)),
          .pad_handle = handle};
}

DeviceRecord MakeXInputRecord(std::int32_t slot) {
  return {.stable_id = "xinput:" + std::to_string(slot),
          .type = DeviceType::Xbox,
          .is_xinput = true,
          .slot = slot};
}

bool FailActivation() {
  ShowToast("手柄激活失败，请重新进行设置", kFailureToastDuration);
  return false;
}

}  // namespace

template <typename Predicate>
void DeviceManager::DropIf(Predicate has_gone) {
  for (auto record = devices_.begin(); record != devices_.end();) {
    if (has_gone(*record)) {
      if (record->stable_id == active_id_) active_id_.clear();
      record = devices_.erase(record);
    } else {
      ++record;
    }
  }
}

void DeviceManager::ScanDevices() {
  const std::lock_guard lock(g_scan_mutex);
  const ScopedTimer timer(kTag, "DeviceManager::ScanDevices");
  Log(kInfo, kTag, "开始增量扫描手柄...");
  ScanLibraryPads();
  ScanXInputSlots();
  Log(kInfo, kTag, "扫描完成，共 %d 个设备", static_cast<int>(devices_.size()));
}

void DeviceManager::ScanLibraryPads() {
  const std::vector<std::int32_t> handles = PadReader::ConnectDevices();
  DropIf([&](const DeviceRecord& record) {
    if (record.is_xinput || std::ranges::count(handles, record.pad_handle) > 0) return false;
    Log(kInfo, kTag, "PAD 设备断开: stable_id=\"%s\", type=%s, handle=%d", record.stable_id.c_str(),
        DeviceTypeName(record.type), record.pad_handle);
    return true;
  });

  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (FindBy(devices_, &DeviceRecord::pad_handle, handles[i])) continue;
    const DeviceRecord& record = devices_.emplace_back(MakeLibraryRecord(handles[i]));
    Log(kInfo, kTag, "新设备: stable_id=\"%s\", type=%s, PAD index=%d, handle=%d",
        record.stable_id.c_str(), DeviceTypeName(record.type), static_cast<int>(i), handles[i]);
  }
}

void DeviceManager::ScanXInputSlots() {
  for (std::int32_t slot = 0; slot < kXInputSlotCount; ++slot) {
    const bool present = ReadXInputSlot(slot).has_value();
    const DeviceRecord* const known = FindBy(devices_, &DeviceRecord::slot, slot);
    if (known && !present) {
      Log(kInfo, kTag, "XInput 设备断开: stable_id=\"%s\", slot=%d", known->stable_id.c_str(),
          slot);
      DropIf([&](const DeviceRecord& record) { return record.slot == slot; });
    } else if (present && !known) {
      const DeviceRecord& record = devices_.emplace_back(MakeXInputRecord(slot));
      Log(kInfo, kTag, "新设备: stable_id=\"%s\", type=Xbox, XInput slot=%d",
          record.stable_id.c_str(), slot);
    }
  }
}

std::vector<RemovedDevice> DeviceManager::QuickRemoveDisconnected() {
  const ScopedTimer timer("DeviceManager::QuickRemoveDisconnected");
  Log(kInfo, kTag, "快速断开检查...");

  std::vector<RemovedDevice> removed;
  DropIf([&](const DeviceRecord& record) {
    if (record.is_xinput || PadStillConnected(record.pad_handle)) return false;
    Log(kInfo, kTag, "PAD 设备已断开: stable_id=\"%s\", type=%s, handle=%d",
        record.stable_id.c_str(), DeviceTypeName(record.type), record.pad_handle);
    removed.push_back({record.stable_id, record.type});
    return true;
  });
  DropIf([&](const DeviceRecord& record) {
    if (!record.is_xinput || ReadXInputSlot(record.slot)) return false;
    Log(kInfo, kTag, "XInput 设备已断开: stable_id=\"%s\", slot=%d", record.stable_id.c_str(),
        record.slot);
    removed.push_back({record.stable_id, record.type});
    return true;
  });

  if (removed.empty()) {
    Log(kInfo, kTag, "快速断开检查完成，无设备断开");
  } else {
    Log(kInfo, kTag, "快速断开检查完成，移除 %d 个设备，剩余 %d 个",
        static_cast<int>(removed.size()), static_cast<int>(devices_.size()));
  }
  return removed;
}

const DeviceRecord* DeviceManager::FindById(const std::string& stable_id) const {
  return FindBy(devices_, &DeviceRecord::stable_id, stable_id);
}

bool DeviceManager::SetActiveDeviceById(const std::string& stable_id) {
  const DeviceRecord* const record = FindById(stable_id);
  if (!record) {
    Log(kError, kTag, "设置活跃设备失败: id=\"%s\" 不存在", stable_id.c_str());
    return FailActivation();
  }
  Activate(*record);
  Log(kInfo, kTag, "设置活跃设备: stable_id=\"%s\", type=%s", record->stable_id.c_str(),
      DeviceTypeName(record->type));
  return true;
}

bool DeviceManager::SetActiveDeviceByType(const std::string& type) {
  if (type.empty()) {
    Log(kError, kTag, "设置活跃设备失败: device_type 为空");
    return FailActivation();
  }
  const auto family = [](const DeviceRecord& record) { return FamilyOf(record.type); };
  const DeviceRecord* const record = FindBy(devices_, family, StringUtils::ToLower(type));
  if (!record) {
    Log(kWarn, kTag, "按类型设置活跃设备失败: 列表中无匹配 \"%s\" 的设备", type.c_str());
    return FailActivation();
  }
  Activate(*record);
  Log(kInfo, kTag, "按类型设置活跃设备: type=\"%s\" -> stable_id=\"%s\", %s", type.c_str(),
      record->stable_id.c_str(), DeviceTypeName(record->type));
  return true;
}

void DeviceManager::Activate(const DeviceRecord& record) {
  active_id_ = record.stable_id;
  preferred_id_ = record.stable_id;
}

const DeviceRecord* DeviceManager::ReactivatePreferredDevice() {
  if (GetActiveRecord() || devices_.size() != 1 || !FindById(preferred_id_)) return nullptr;
  SetActiveDeviceById(preferred_id_);
  return GetActiveRecord();
}

bool DeviceManager::ReadActiveState(GamepadState& state) const {
  const DeviceRecord* const record = GetActiveRecord();
  if (!record) return false;
  if (!record->is_xinput) {
    state = PadReader::ReadState(record->pad_handle);
    return true;
  }
  const std::optional<XInputReading> reading = ReadXInputSlot(record->slot);
  if (reading) state = StateFromXInput(record->slot, *reading);
  return reading.has_value();
}

}  // namespace cvn
