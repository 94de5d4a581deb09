/* Corvane's gamepad library reads Sony and Nintendo controllers over HID. */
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
  int32_t gyroSpace;
  int32_t colour; /* 0xRRGGBB */
  int32_t playerNumber;
  int32_t controllerType; /* PadControllerType */
  int32_t splitType;
  bool manualCalibrationEnabled;
  bool autoCalibrationEnabled;
  bool isValid; /* false for an unknown handle, and then everything else is 0 */
} PadControllerInfo;

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_PAD_H */
