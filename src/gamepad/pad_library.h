#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamepad/callbacks.h"
#include "gamepad/controller_table.h"
#include "gamepad/hid_device.h"
#include "gamepad/pad_identity.h"

namespace cvn::pad {

// Connects the process's controllers and runs a poll thread for each.
//
// A poll thread is detached and shares its controller, so nobody need wait for it. It ends when its
// device is lost, and then takes the controller out of the table; or when its device is cancelled,
// and then the table is left to whoever cancelled it:
//
//   taken over   its set-up had failed      it stays, and gets a new device and a new thread
//   replaced     another kind has its path  a new controller takes its place
//   disposed of  by DisposeAll              it is gone already
class PadLibrary {
 public:
  // Never destroyed, since the poll threads use it to their end.
  static PadLibrary& Get();

  // Returns the number of controllers.
  int ConnectDevices();
  void DisposeAll();

  const ControllerTable& table() const { return table_; }
  Callbacks& callbacks() { return callbacks_; }

 private:
  // One call's work.
  struct Connecting {
    ControllerTable::ByHandle pending;  // Opened, and yet to be set up and started.
    std::vector<int> created;
  };

  void OpenDevices(Connecting& connecting);
  void OpenDevice(const std::string& path, const PadIdentity& identity, Connecting& connecting);
  std::shared_ptr<PadController> FindByPath(const std::string& path) const;
  bool HasPollThread(const PadController& controller) const;
  void EndPollThread(PadController& controller);
  std::shared_ptr<PadController> CreateController(const std::string& path, ControllerFamily family);
  int handle_for_path(const std::string& path);
  void Replace(PadController& old_controller);
  void LightAndStart(const ControllerTable::ByHandle& pending);
  void StartPollThread(const std::shared_ptr<PadController>& controller);
  void RunPollThread(PadController& controller, std::promise<void>& device_closed);

  ControllerTable table_;
  Callbacks callbacks_;

  // Makes connecting and disposing take turns, and guards the rest. No poll thread needs it.
  std::mutex mutex_;
  std::optional<HidSession> session_;
  // Every path ever opened. The keys are the texts that PadGetDevicePath hands out.
  std::map<std::string, int> handle_by_path_;
  // By handle: ready once the latest poll thread has let go of its device.
  std::map<int, std::future<void>> device_closed_;
};

}  // namespace cvn::pad
