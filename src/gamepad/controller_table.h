#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "gamepad/pad_controller.h"

namespace cvn::pad {

// The connected controllers, for any thread. Its lock is never held while a device is waited for.
class ControllerTable {
 public:
  using ByHandle = std::map<int, std::shared_ptr<PadController>>;

  // Null for an unknown handle.
  std::shared_ptr<PadController> find_controller(int handle) const;
  bool Holds(const PadController& controller) const;
  ByHandle Snapshot() const;

  void Add(const std::shared_ptr<PadController>& controller);
  // Removes this very controller, and never a later one under its handle. False if it was not
  // there.
  bool Remove(const PadController& controller);
  ByHandle TakeAll();

 private:
  mutable std::mutex mutex_;  // Guards the map.
  ByHandle by_handle_;
};

}  // namespace cvn::pad
