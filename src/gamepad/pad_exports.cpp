/*
 * Carries the host's calls to the library. A call with a handle looks the controller up in the
 * table, then works on its driver, on its state, or on both; the state is reached only under the
 * lock that the poll thread also takes for each report. A handle without a controller is no error:
 * setters do nothing, and getters return a value-initialised result unless the call names another
 * fallback.
 */
#include <algorithm>
#include <type_traits>

#include "gamepad/corvane_pad.h"
#include "gamepad/diagnostics.h"
#include "gamepad/pad_library.h"

namespace cvn::pad {
namespace {

// Each Use function runs `use` on a part of the handle's controller, if there is one. Each Query
// function also returns the result, or else `unknown`.

template <typename Use>
void UseController(int handle, Use use) {
  Contain([&] {
    // The pointer is held until `use` returns, so the controller outlives a removal from the table
    // in mid-call.
    if (const auto controller = PadLibrary::Get().table().find_controller(handle)) use(*controller);
  });
}

template <typename Use>
void UseDriver(int handle, Use use) {
  UseController(handle, [&](PadController& controller) { use(controller.driver()); });
}

template <typename Use>
void UseState(int handle, Use use) {
  UseController(handle, [&](PadController& controller) { controller.WithState(use); });
}

template <typename Query, typename Result = std::invoke_result_t<Query, PadController&>>
Result QueryController(int handle, Query query, Result unknown = {}) {
  // Stays as it is when `use` never runs, which is how an unknown handle yields the fallback.
  Result result = unknown;
  UseController(handle, [&](PadController& controller) { result = query(controller); });
  return result;
}

template <typename Query, typename Result = std::invoke_result_t<Query, const PadDriver&>>
Result QueryDriver(int handle, Query query, Result unknown = {}) {
  return QueryController(
      handle, [&](PadController& controller) { return query(controller.driver()); }, unknown);
}

template <typename Query>
auto QueryState(int handle, Query query) {
  // WithState returns by value, so what leaves the lock is a copy that later reports cannot
  // change.
  return QueryController(handle,
                         [&](PadController& controller) { return controller.WithState(query); });
}

template <typename Callback>
void SetCallback(CallbackSlot<Callback> Callbacks::*slot, Callback callback) {
  Contain([&] { (PadLibrary::Get().callbacks().*slot).Set(callback); });
}

template <typename Value>
void Store(Value value, Value* output) {
  // A host passes null for a value it does not want.
  if (output) *output = value;
}

void Store(Vector3 value, float* x, float* y, float* z) {
  Store(value.x, x);
  Store(value.y, y);
  Store(value.z, z);
}

}  // namespace
}  // namespace cvn::pad

using namespace cvn::pad;

int PadConnectDevices() {
  int count = 0;
  Contain([&] { count = PadLibrary::Get().ConnectDevices(); });
  return count;
}

void PadDisconnectAndDisposeAll() {
  Contain([] { PadLibrary::Get().DisposeAll(); });
}

int PadGetConnectedDeviceHandles(int* handles, int size) {
  int count = 0;
  Contain([&] {
    for (const auto& entry : PadLibrary::Get().table().Snapshot()) {
      // With three controllers and a size of 2, two handles are stored and 2 is returned. A null
      // array gives 0, whatever is connected.
      if (handles && count < size) handles[count++] = entry.first;
    }
  });
  return count;
}

bool PadStillConnected(int handle) {
  // A controller counts as connected while the table holds it, so a lost one still does until its
  // poll thread has noticed and removed it.
  return QueryController(handle, [](const PadController&) { return true; });
}

void PadSetCallback(PadStateCallback callback) { SetCallback(&Callbacks::state, callback); }
void PadSetTouchCallback(PadTouchCallback callback) { SetCallback(&Callbacks::touch, callback); }

void PadSetConnectCallback(PadConnectCallback callback) {
  SetCallback(&Callbacks::connect, callback);
}

void PadSetDisconnectCallback(PadDisconnectCallback callback) {
  SetCallback(&Callbacks::disconnect, callback);
}

PadSimpleState PadGetSimpleState(int handle) {
  return QueryState(handle, [](const ControllerState& state) { return state.simple_state; });
}

PadImuState PadGetIMUState(int handle) {
  return QueryState(handle, [](const ControllerState& state) {
    return state.get_transformed_imu(state.imu_state);
  });
}

PadMotionState PadGetMotionState(int handle) {
  return QueryState(handle, [](const ControllerState& state) -> PadMotionState {
    const auto [w, v] = state.motion.quaternion();
    const Vector3 accel = state.motion.processed_accel();
    const Vector3 gravity = state.motion.gravity();
    return {w, v.x, v.y, v.z, accel.x, accel.y, accel.z, gravity.x, gravity.y, gravity.z};
  });
}

PadTouchState PadGetTouchState(int handle, bool previous) {
  return QueryState(handle, [&](const ControllerState& state) {
    return previous ? state.prev_touch_state : state.touch_state;
  });
}

// Each of these getters takes a snapshot of its own, so two calls may pair one report's X with the
// next one's Y. PadGetSimpleState gives values that belong together.
int PadGetButtons(int handle) { return PadGetSimpleState(handle).buttons; }
float PadGetLeftX(int handle) { return PadGetSimpleState(handle).stickLX; }
float PadGetLeftY(int handle) { return PadGetSimpleState(handle).stickLY; }
float PadGetRightX(int handle) { return PadGetSimpleState(handle).stickRX; }
float PadGetRightY(int handle) { return PadGetSimpleState(handle).stickRY; }
float PadGetLeftTrigger(int handle) { return PadGetSimpleState(handle).lTrigger; }
float PadGetRightTrigger(int handle) { return PadGetSimpleState(handle).rTrigger; }

float PadGetGyroX(int handle) { return PadGetIMUState(handle).gyroX; }
float PadGetGyroY(int handle) { return PadGetIMUState(handle).gyroY; }
float PadGetGyroZ(int handle) { return PadGetIMUState(handle).gyroZ; }
float PadGetAccelX(int handle) { return PadGetIMUState(handle).accelX; }
float PadGetAccelY(int handle) { return PadGetIMUState(handle).accelY; }
float PadGetAccelZ(int handle) { return PadGetIMUState(handle).accelZ; }

int PadGetTouchId(int handle, bool second) {
  const PadTouchState touch = PadGetTouchState(handle, false);
  return second ? touch.t1Id : touch.t0Id;
}

bool PadGetTouchDown(int handle, bool second) {
  const PadTouchState touch = PadGetTouchState(handle, false);
  return second ? touch.t1Down : touch.t0Down;
}

float PadGetTouchX(int handle, bool second) {
  const PadTouchState touch = PadGetTouchState(handle, false);
  return second ? touch.t1X : touch.t0X;
}

float PadGetTouchY(int handle, bool second) {
  const PadTouchState touch = PadGetTouchState(handle, false);
  return second ? touch.t1Y : touch.t0Y;
}

float PadGetTimeSinceLastUpdate(int handle) {
  return QueryState(handle, [](const ControllerState& state) {
    // Set-up also sets this time, so before the first report the count runs from there. An unknown
    // handle gives 0, like a report that has just arrived.
    return ToSeconds(Clock::now() - state.last_report_time);
  });
}

PadControllerInfo PadGetControllerInfoAndSettings(int handle) {
  return QueryController(handle, [](PadController& controller) {
    const PadDriver& driver = controller.driver();
    // The driver's getters do not wait, so they may run under the state's lock. `colour` is the
    // one the player knows the controller by; PadGetControllerColour gives the body's.
    return controller.WithState([&](const ControllerState& state) -> PadControllerInfo {
      return {.gyroSpace = state.gyro_space,
              .colour = driver.colour(),
              .playerNumber = driver.player_number(),
              .controllerType = driver.controller_type(),
              .splitType = driver.split_type(),
              .manualCalibrationEnabled = state.continuous_calibration,
              .autoCalibrationEnabled = state.motion.auto_calibration_mode != 0,
              .isValid = true};
    });
  });
}

int PadGetControllerType(int handle) {
  return QueryDriver(handle, [](const PadDriver& driver) { return driver.controller_type(); });
}

int PadGetControllerSplitType(int handle) {
  return QueryDriver(handle, [](const PadDriver& driver) { return driver.split_type(); });
}

int PadGetControllerColour(int handle) {
  // The fallback is also what a driver without a body colour answers, so the two cases look alike.
  return QueryDriver(
      handle, [](const PadDriver& driver) { return driver.body_colour(); }, kNoBodyColour);
}

const char* PadGetDevicePath(int handle) {
  // The text lasts as long as the process, so the pointer outlives the controller. An unknown
  // handle gives null.
  return QueryController(handle, [](const PadController& controller) { return controller.path(); });
}

bool PadGetTouchpadDimension(int handle, int* width, int* height) {
  // True means that the controller exists, not that it has a touch pad: without one the sizes are
  // 0. For an unknown handle the outputs keep what they held.
  return QueryDriver(handle, [&](const PadDriver& driver) {
    Store(driver.traits().touchpad_width, width);
    Store(driver.traits().touchpad_height, height);
    return true;
  });
}

float PadGetStickStep(int handle) {
  return QueryDriver(handle, [](const PadDriver& driver) { return driver.stick_step(); });
}

float PadGetTriggerStep(int handle) {
  return QueryDriver(
      handle, [](const PadDriver& driver) { return driver.traits().trigger_step; }, 1.0F);
}

float PadGetPollRate(int handle) {
  return QueryDriver(handle, [](const PadDriver& driver) { return driver.traits().poll_rate; });
}

void PadSetGyroSpace(int handle, int space) {
  UseState(handle, [&](ControllerState& state) {
    // Clamped before the cast, so that a number out of range becomes the nearest end, as -1
    // becomes kLocalSpace, and the state holds a known space.
    state.gyro_space = static_cast<GyroSpace>(std::clamp<int>(space, kLocalSpace, kPlayerSpace));
  });
}

void PadGetAndFlushAccumulatedGyro(int handle, float* x, float* y, float* z) {
  const auto flush = [](ControllerState& state) { return state.accumulated_gyro.Flush(); };
  // One lock covers the read and the flush, so no report can fall between them. The outputs are
  // written for an unknown handle too, unlike those of PadGetCalibrationOffset.
  Store(QueryState(handle, flush), x, y, z);
}

void PadStartContinuousCalibration(int handle) {
  UseState(handle, [](ControllerState& state) {
    // Both flags change under one lock, so the next report meets them together. Starting again
    // after a pause therefore asks for a reset as well.
    state.continuous_calibration = true;
    state.reset_calibration = true;
  });
}

void PadPauseContinuousCalibration(int handle) {
  UseState(handle, [](ControllerState& state) { state.continuous_calibration = false; });
}

void PadResetContinuousCalibration(int handle) {
  // Also drops what automatic calibration has learnt, but keeps its mode and the orientation.
  UseState(handle, [](ControllerState& state) { state.motion.reset_continuous_calibration(); });
}

void PadSetAutomaticCalibration(int handle, bool enabled) {
  UseState(handle, [&](ControllerState& state) {
    // Both bits make 3, with which MotionFusion runs the stillness calibration and tells it that
    // fusion is on; its separate fusion step runs for mode 2 alone. Switching off leaves the
    // offset in place.
    state.motion.auto_calibration_mode = enabled ? kStillness | kSensorFusion : 0;
  });
}

PadAutoCalibrationStatus PadGetAutoCalibrationStatus(int handle) {
  return QueryState(handle, [](const ControllerState& state) -> PadAutoCalibrationStatus {
    return {.confidence = state.motion.auto_calibration().confidence(),
            .autoCalibrationEnabled = state.motion.auto_calibration_mode != 0,
            .isSteady = state.motion.auto_calibration().steady()};
  });
}

void PadGetCalibrationOffset(int handle, float* x, float* y, float* z) {
  UseState(handle,
           [&](ControllerState& state) { Store(state.motion.calibration.offset(), x, y, z); });
}

void PadSetCalibrationOffset(int handle, float x, float y, float z) {
  UseState(handle, [&](ControllerState& state) { state.motion.calibration.SetOffset({x, y, z}); });
}

void PadSetLightColour(int handle, int colour) {
  // No state lock is held during the write, so a slow one does not stop reports from being
  // applied.
  UseDriver(handle, [&](PadDriver& driver) { driver.SetLightColour(colour); });
}

void PadSetRumble(int handle, int smallRumble, int bigRumble) {
  UseDriver(handle, [&](PadDriver& driver) {
    // The cast keeps the low eight bits, so 255 is the largest value that survives: 256 becomes 0,
    // and -1 becomes 255.
    driver.SetRumble(static_cast<std::uint8_t>(smallRumble), static_cast<std::uint8_t>(bigRumble));
  });
}

void PadSetPlayerNumber(int handle, int number) {
  UseDriver(handle, [&](PadDriver& driver) { driver.SetPlayerNumber(number); });
}
