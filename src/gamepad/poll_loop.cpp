/*
 * Turns a controller's stream of reports into host callbacks until the device is lost, cancelled
 * or silent for too long. Each pass reads one report, has the controller parse it, announces the
 * result, and then gives the driver its turn to write.
 */
#include "gamepad/poll_loop.h"

#include <chrono>

#include "gamepad/diagnostics.h"

namespace cvn::pad {
namespace {

// Also the longest that a cancelled thread lives on.
constexpr std::chrono::milliseconds kReadTimeout{1000};
constexpr int kMaxTimeouts = 10;

void Announce(const PadController& controller, const Update& update, Callbacks& callbacks) {
  callbacks.state(controller.handle(), update.simple_state, update.prev_simple_state,
                  update.imu_state, update.prev_imu_state, update.delta_time);
  if (controller.driver().traits().touchpad_width > 0) {
    callbacks.touch(controller.handle(), update.touch_state, update.prev_touch_state,
                    update.delta_time);
  }
}

// A Switch controller stops reporting when it drops out of the mode that it was put in.
bool Revive(const PadController& controller) {
  if (controller.driver().family() != kSwitch) return false;
  Progress("Attempting to re-initialise controller %d\n", controller.handle());
  return controller.driver().Initialise();
}

}  // namespace

PollEnd poll_controller_loop(PadController& controller, Callbacks& callbacks) {
  PadDriver& driver = controller.driver();
  int timeouts = 0;
  int no_imu = 0;
  while (true) {
    InputReport report;
    const int size = driver.device().Read(report, kReadTimeout);
    // Tested before the size, so that a cancelled read is not taken for a lost device, whose
    // thread would take the controller out of the table.
    if (driver.device().cancelled()) return PollEnd::kCancelled;
    if (size < 0) {
      Progress("Controller %d disconnected\n", controller.handle());
      return PollEnd::kLost;
    }
    if (size == 0) {
      // The tenth silent read in a row ends the loop without another attempt to revive. At a
      // second each, that is some ten seconds when reviving does not apply.
      if (++timeouts == kMaxTimeouts) break;
      if (Revive(controller)) timeouts = 0;
      continue;
    }

    timeouts = 0;
    const std::optional<Update> update = controller.parse_input_report(report, Clock::now());
    if (!update) continue;
    Announce(controller, *update, callbacks);

    no_imu = update->has_motion ? 0 : no_imu + 1;
    // A limit of 250 at 250 reports a second means about a second without motion. The count then
    // restarts, so the request is repeated if nothing changes.
    if (no_imu == driver.traits().no_motion_limit) {
      Progress("Enabling IMU data...\n");
      driver.RequestMotion();
      no_imu = 0;
    }
    driver.KeepAlive(update->delta_time);
  }
  Progress("Controller %d timed out\n", controller.handle());
  return PollEnd::kTimedOut;
}

}  // namespace cvn::pad
