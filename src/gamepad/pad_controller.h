#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "gamepad/clock.h"
#include "gamepad/controller_state.h"
#include "gamepad/pad_driver.h"

namespace cvn::pad {

// One connected controller. The table, its poll thread and any export in mid-call share it.
class PadController {
 public:
  // `path` must last as long as the process.
  PadController(int handle, const char* path, ControllerFamily family);

  int handle() const { return handle_; }
  const char* path() const { return path_; }
  PadDriver& driver() const { return *driver_; }

  // For the poll thread. A rejected report gives nothing and changes nothing.
  std::optional<Update> parse_input_report(const InputReport& report, Clock::time_point now);

  // Runs `use` on the state, between one report and the next. It must not wait for anything.
  template <typename Use>
  auto WithState(Use use) {
    const std::lock_guard lock(mutex_);
    return use(state_);
  }

 private:
  const int handle_;
  const char* const path_;
  const std::unique_ptr<PadDriver> driver_;

  std::mutex mutex_;  // Guards the state.
  ControllerState state_;
};

}  // namespace cvn::pad
