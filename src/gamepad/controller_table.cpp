/*
 * Maps handles to shared controllers, under a mutex held just for the map access. Callers get
 * shared pointers, so a controller they are using outlives its removal.
 */
#include "gamepad/controller_table.h"

#include <utility>

namespace cvn::pad {

std::shared_ptr<PadController> ControllerTable::find_controller(int handle) const {
  const std::lock_guard lock(mutex_);
  const auto entry = by_handle_.find(handle);
  return entry == by_handle_.end() ? nullptr : entry->second;
}

bool ControllerTable::Holds(const PadController& controller) const {
  return find_controller(controller.handle()).get() == &controller;
}

ControllerTable::ByHandle ControllerTable::Snapshot() const {
  const std::lock_guard lock(mutex_);
  return by_handle_;
}

void ControllerTable::Add(const std::shared_ptr<PadController>& controller) {
  const std::lock_guard lock(mutex_);
  // Replaces an earlier controller under this handle, whose own Remove then finds another address
  // and leaves the map alone.
  by_handle_[controller->handle()] = controller;
}

bool ControllerTable::Remove(const PadController& controller) {
  const std::lock_guard lock(mutex_);
  const auto entry = by_handle_.find(controller.handle());
  if (entry == by_handle_.end() || entry->second.get() != &controller) return false;
  by_handle_.erase(entry);
  return true;
}

ControllerTable::ByHandle ControllerTable::TakeAll() {
  const std::lock_guard lock(mutex_);
  // The controllers go to the caller, so none of them is destroyed under the lock.
  return std::exchange(by_handle_, {});
}

}  // namespace cvn::pad
