/* Corvane's gamepad library reads Sony and Nintendo controllers over HID: DualShock 4, DualSense,
 * Pro Controller and Joy-Cons, over USB or Bluetooth.
 *
 * PadConnectDevices finds the controllers and gives each a thread that reads its reports. A host
 * then either polls with the getters or installs callbacks. A controller is known by its handle,
 * which belongs to its device path for the life of the process. A controller can be lost at any
 * moment; its handle is unknown from then until it is connected again.
 *
 * Unless a function says otherwise:
 *  - any thread may call it, at any time;
 *  - for an unknown handle it does nothing, and returns 0, false, or a record of zeros;
 *  - an output pointer may be NULL, and is then skipped.
 *
 * The controllers belong to the whole process, and the mapping and the monitor use them too. The
 * library writes its progress to standard output, and timings to the debugger. */
#ifndef CORVANE_PAD_H
#define CORVANE_PAD_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records ---- */

/* The bits of PadSimpleState.buttons. Where two names are given, they are Switch / Sony. */
enum PadButton {
  kPadUp = 0x000001,
  kPadDown = 0x000002,
  kPadLeft = 0x000004,
  kPadRight = 0x000008,
  kPadPlus = 0x000010,    /* plus / Options */
  kPadMinus = 0x000020,   /* minus / Share or Create */
  kPadLStick = 0x000040,  /* left stick / L3 */
  kPadRStick = 0x000080,  /* right stick / R3 */
  kPadL = 0x000100,       /* L / L1 */
  kPadR = 0x000200,       /* R / R1 */
  kPadZL = 0x000400,      /* ZL / left trigger above 0 */
  kPadZR = 0x000800,      /* ZR / right trigger above 0 */
  kPadSouth = 0x001000,   /* B / Cross */
  kPadEast = 0x002000,    /* A / Circle */
  kPadWest = 0x004000,    /* Y / Square */
  kPadNorth = 0x008000,   /* X / Triangle */
  kPadHome = 0x010000,    /* home / PS */
  kPadCapture = 0x020000, /* capture / touch-pad click */
  kPadMute = 0x040000,    /* DualSense: mute */
  kPadSL = 0x080000,      /* Joy-Con: SL; DualSense: left paddle */
  kPadSR = 0x100000,      /* Joy-Con: SR; DualSense: right paddle */
  kPadFnL = 0x200000,     /* DualSense: left function button */
  kPadFnR = 0x400000      /* DualSense: right function button */
};

/* What PadGetControllerType returns; 0 stands for an unknown handle. */
enum PadControllerType {
  JoyConLeft = 1,
  JoyConRight = 2,
  ProController = 3,
  DualShock4 = 4,
  DualSense = 5
};

typedef struct PadSimpleState {
  int32_t buttons;                          /* PadButton bits */
  float lTrigger, rTrigger;                 /* 0 to 1 */
  float stickLX, stickLY, stickRX, stickRY; /* -1 to 1; up is positive */
} PadSimpleState;

typedef struct PadImuState {
  float accelX, accelY, accelZ; /* g */
  float gyroX, gyroY, gyroZ;    /* degrees per second, calibrated, in the controller's gyro space */
} PadImuState;

typedef struct PadTouchState {
  int32_t t0Id, t1Id;
  bool t0Down, t1Down;
  float t0X, t0Y, t1X, t1Y; /* 0 to 1 */
} PadTouchState;

/* A controller's axes: x points right, y up out of its face, z towards the player.
 *
 * The quaternion is a unit Hamilton quaternion q, (1, 0, 0, 0) to begin with. Each report
 * multiplies it from the right by the turn that the gyro measured, and then by a correction towards
 * gravity, whose error is measured with the conjugate: it is nil when q* gravity q points along -y.
 * Nothing corrects the heading. For the controller's tilt alone, use the gravity vector. */
typedef struct PadMotionState {
  float quatW, quatX, quatY, quatZ;
  float accelX, accelY, accelZ; /* g, with gravity taken out */
  float gravX, gravY, gravZ;    /* g, in the controller's axes */
} PadMotionState;

typedef struct PadAutoCalibrationStatus {
  float confidence; /* 0 to 1 */
  bool autoCalibrationEnabled;
  bool isSteady;
} PadAutoCalibrationStatus;

typedef struct PadControllerInfo {
  int32_t gyroSpace; /* see PadSetGyroSpace */
  int32_t colour;    /* 0xRRGGBB: a Switch controller's body, a Sony controller's light bar */
  int32_t playerNumber;
  int32_t controllerType; /* PadControllerType */
  int32_t splitType;      /* see PadGetControllerSplitType */
  bool manualCalibrationEnabled;
  bool autoCalibrationEnabled;
  bool isValid; /* false for an unknown handle, and then everything else is 0 */
} PadControllerInfo;

/* ---- Connection ---- */

/* Connects and sets up every supported controller that is not being served yet, and returns how
 * many are connected now. It can take a second or more for each new Switch controller; meanwhile
 * the others can be read as usual. Calls take turns, also across processes. */
int PadConnectDevices(void);

/* Forgets every controller, and removes the state and touch callbacks. It does not wait for the
 * controllers' threads, each of which ends within about a second and calls the disconnect callback;
 * connecting again need not wait for them either. */
void PadDisconnectAndDisposeAll(void);

/* Copies up to `size` handles to `handles`, and returns how many it copied. */
int PadGetConnectedDeviceHandles(int* handles, int size);

/* A controller is lost as soon as it is pulled, or after ten seconds of silence. A silent Switch
 * controller is set up again after each of those seconds, and so takes a minute or more. */
bool PadStillConnected(int handle);

/* ---- Callbacks ----
 *
 * NULL removes a callback. A setter waits for the calls under way, so once it has returned the old
 * callback is no longer in use. No callback may call a setter or PadDisconnectAndDisposeAll, and
 * the state and touch callbacks may not call PadConnectDevices either. */

/* After every report, on the controller's thread. `seconds` have passed since the report before. */
typedef void (*PadStateCallback)(int handle, PadSimpleState state, PadSimpleState previousState,
                                 PadImuState imu, PadImuState previousImu, float seconds);

/* After every report of a Sony controller, following the state callback. */
typedef void (*PadTouchCallback)(int handle, PadTouchState touch, PadTouchState previousTouch,
                                 float seconds);

/* For each new controller, on the thread that calls PadConnectDevices, before it returns. */
typedef void (*PadConnectCallback)(int handle);

/* On a controller's thread, whenever it ends: the controller was pulled, fell silent (`timedOut`),
 * was disposed of, or is being set up afresh by PadConnectDevices. In the last two cases the handle
 * may be in use again already, which PadStillConnected tells. */
typedef void (*PadDisconnectCallback)(int handle, bool timedOut);

void PadSetCallback(PadStateCallback callback);
void PadSetTouchCallback(PadTouchCallback callback);
void PadSetConnectCallback(PadConnectCallback callback);
void PadSetDisconnectCallback(PadDisconnectCallback callback);

/* ---- Input ----
 *
 * None of these waits for a device. A record always comes whole from one report. */

PadSimpleState PadGetSimpleState(int handle);
PadImuState PadGetIMUState(int handle);
PadMotionState PadGetMotionState(int handle);

/* The touch pad in the last report, or with `previous` in the one before. */
PadTouchState PadGetTouchState(int handle, bool previous);

/* Single fields of PadGetSimpleState. */
int PadGetButtons(int handle);
float PadGetLeftX(int handle);
float PadGetLeftY(int handle);
float PadGetRightX(int handle);
float PadGetRightY(int handle);
float PadGetLeftTrigger(int handle);
float PadGetRightTrigger(int handle);

/* Single fields of PadGetIMUState. */
float PadGetGyroX(int handle);
float PadGetGyroY(int handle);
float PadGetGyroZ(int handle);
float PadGetAccelX(int handle);
float PadGetAccelY(int handle);
float PadGetAccelZ(int handle);

/* Single fields of PadGetTouchState: of touch point 0, or with `second` of point 1. */
int PadGetTouchId(int handle, bool second);
bool PadGetTouchDown(int handle, bool second);
float PadGetTouchX(int handle, bool second);
float PadGetTouchY(int handle, bool second);

/* Seconds since the controller's last report. */
float PadGetTimeSinceLastUpdate(int handle);

/* ---- Properties ---- */

PadControllerInfo PadGetControllerInfoAndSettings(int handle);

/* A PadControllerType. */
int PadGetControllerType(int handle);

/* 1 for a left half, 2 for a right half, 3 for a full controller. */
int PadGetControllerSplitType(int handle);

/* A Switch controller's body colour as 0xRRGGBB; 0xFFFFFF for all others and an unknown handle. */
int PadGetControllerColour(int handle);

/* The HID device path; NULL for an unknown handle. The library owns the text, which stays valid and
 * unchanged until the process ends. */
const char* PadGetDevicePath(int handle);

/* The touch pad's size in its own points, 0 by 0 without one. For an unknown handle it returns
 * false and writes nothing. */
bool PadGetTouchpadDimension(int handle, int* width, int* height);

/* The smallest change that a stick can report; 0 while its calibration is not known. */
float PadGetStickStep(int handle);

/* The smallest change that a trigger can report; 1 for an unknown handle. */
float PadGetTriggerStep(int handle);

/* Reports per second, as the controller's family is meant to send them. */
float PadGetPollRate(int handle);

/* ---- Motion and calibration ---- */

/* Chooses the axes of every gyro reading; other values are clamped.
 *  0 local (the default): the controller's own axes.
 *  1 world: x is the pitch about the horizon, y the yaw about gravity, z is 0.
 *  2 player: x is the controller's own pitch, y its yaw and roll together, z is 0. */
void PadSetGyroSpace(int handle, int space);

/* The mean gyro of the reports since the last call, so that a host that polls slowly misses no
 * movement. With no report in between, the same mean again. Zeros for an unknown handle. */
void PadGetAndFlushAccumulatedGyro(int handle, float* x, float* y, float* z);

/* Manual calibration, for a controller that lies still. From Start to Pause, the gyro's offset is
 * the mean of its readings. Start also forgets the offset and the orientation. Reset forgets the
 * offset, and all that automatic calibration has learnt. */
void PadStartContinuousCalibration(int handle);
void PadPauseContinuousCalibration(int handle);
void PadResetContinuousCalibration(int handle);

/* Automatic calibration learns the offset whenever the controller has been still for two seconds.
 * It is off by default. Pause manual calibration, and let a report pass, before turning it on. */
void PadSetAutomaticCalibration(int handle, bool enabled);
PadAutoCalibrationStatus PadGetAutoCalibrationStatus(int handle);

/* The offset that is taken off the gyro, in degrees per second in the controller's own axes. For an
 * unknown handle the getter writes nothing. */
void PadGetCalibrationOffset(int handle, float* x, float* y, float* z);
void PadSetCalibrationOffset(int handle, float x, float y, float z);

/* ---- Output ----
 *
 * Each returns once its report has been written, and does not tell of a failure. A controller that
 * lacks the feature is sent nothing. */

/* A Sony controller's light bar, as 0xRRGGBB. */
void PadSetLightColour(int handle, int colour);

/* A Sony controller's two motors, each from 0 to 255. Only the low byte counts. */
void PadSetRumble(int handle, int smallRumble, int bigRumble);

/* The player lights of a Switch controller or a DualSense. The number is the pattern of lights, one
 * bit for each: 3 lights the first two. */
void PadSetPlayerNumber(int handle, int number);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_PAD_H */
