#pragma once

#include <string>
#include <vector>

#include "common/gamepad_state.h"
#include "device/device_record.h"
#include "device/pad_reader.h"

namespace cvn {

// The connected pads as one owner sees them, and the one among them that is read. The owner's lock
// guards every call, and a pointer to a record is valid until the list next changes.
//
// Destroying a manager closes the gamepad library's controllers for the whole process.
class DeviceManager {
 public:
  // Brings the list up to date. This enumerates the HID devices and sets up new ones: it is slow.
  void ScanDevices();
  // Drops the pads that have gone, without looking for new ones.
  std::vector<RemovedDevice> QuickRemoveDisconnected();

  // In the order in which they were first seen.
  const std::vector<DeviceRecord>& devices() const { return devices_; }
  // Both give null when there is none.
  const DeviceRecord* FindById(const std::string& stable_id) const;
  const DeviceRecord* GetActiveRecord() const { return FindById(active_id_); }

  // Both make the pad the preferred one too. A failure changes nothing and shows a toast.
  bool SetActiveDeviceById(const std::string& stable_id);
  // Chooses the oldest pad of "Xbox", "PS" or "Switch", in any letter case.
  bool SetActiveDeviceByType(const std::string& type);

  // Activates the preferred pad if none is active and it is the only one connected. Returns its
  // record if so, and null otherwise.
  const DeviceRecord* ReactivatePreferredDevice();

  // False, with `state` untouched, when there is no active pad or it cannot be read. Never
  // allocates.
  bool ReadActiveState(GamepadState& state) const;

 private:
  void ScanLibraryPads();
  void ScanXInputSlots();
  void Activate(const DeviceRecord& record);
  // Removes the records for which `has_gone` holds, asking in list order.
  template <typename Predicate>
  void DropIf(Predicate has_gone);

  PadReader reader_;
  std::vector<DeviceRecord> devices_;
  std::string active_id_;     // Empty when there is none; no pad has the empty id.
  std::string preferred_id_;  // The host's last choice, which outlasts the pad's absence.
};

}  // namespace cvn
