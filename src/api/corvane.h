/* Corvane turns gamepad input into keyboard and mouse input for one game window.
 *
 * Texts are zero-terminated UTF-8. A text argument is read only during the call, and NULL or ""
 * makes the call fail. No function lets an exception out.
 *
 * A pad is described by a device object, {"stable_id":"xinput:0","type":"Xbox"}. The type is
 * "Xbox", "PS", "SwitchPro", "JoyConL", "JoyConR" or "Unknown". The id of an Xbox pad names its
 * XInput slot; that of any other, "hid:VID:PID:instance", lasts as long as its device path.
 *
 * Once loaded, the DLL stays loaded until the process ends, and FreeLibrary stops nothing. A host
 * may exit without shutting down, and what is held is then released. One that unloads its own
 * callbacks must first shut down and remove them. Call nothing here from a DllMain. */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What CvnGetState and CvnMonitorGetState return. */
typedef enum RunState {
  kCvnNotInitialised = -1,
  kCvnStopped = 0,
  kCvnRunning = 1,
  kCvnPaused = 2 /* by the host, or while there is no active pad */
} RunState;

/* ---- Logging ---- */

/* Receives one line, "[LEVEL][Tag] message", without a line feed and valid only during the call.
 * The details of a syntax error in a mapping file come as bare messages. A message is cut at 1023
 * bytes, even within a character.
 *
 * It runs on whichever thread logs, possibly on several at once, and often under the library's
 * locks: it must be quick, and it must not call back into the library. */
typedef void (*CvnLogCallback)(const char* line);

/* Installs the log callback; NULL removes it. A call that is under way is not waited for. Any
 * thread, at any time. */
void CvnSetLogCallback(CvnLogCallback callback);

/* Drops lines below `level`: 0 DEBUG (the default), 1 INFO, 2 WARN, 3 ERROR, 4 all of them. Any
 * other value is refused with a WARN line. Any thread, at any time. */
void CvnSetLogLevel(int32_t level);

/* ---- Mapping ----
 *
 * A host calls CvnInit, CvnLoadConfig, CvnSetTargetProcess, one of the CvnSetActiveDevice functions
 * and CvnStart, and in the end CvnShutdown. Input is sent only while the target window has the
 * focus, and whatever is held is released when it loses it.
 *
 * These functions may be called from any threads at once, except that no call may overlap CvnInit
 * or CvnShutdown, and that CvnStart, CvnStop, CvnPause and CvnResume may not overlap one another. A
 * call that fails logs why. Those that need the library initialised fail while it is not. */

/* Scans for pads and starts to follow their coming and going. False if initialised already. */
bool CvnInit(void);

/* Stops the mapping, releases what it holds and frees everything; CvnInit may follow. This closes
 * every Sony and Nintendo pad in the process: a running monitor loses its own too, until a device
 * is next plugged in. */
bool CvnShutdown(void);

/* Loads a mapping file. While the mapping runs, this releases what is held and takes effect at
 * once. False if the file is missing or unusable; the previous mapping then stays in force. */
bool CvnLoadConfig(const char* path);

/* The path of the mapping in force; "" when there is none, and on failure. The library owns the
 * text, which is valid until the next call of this function on any thread, or until CvnShutdown. */
const char* CvnGetActiveConfig(void);

/* False also on failure. */
bool CvnIsConfigLoaded(void);

/* The number of pads; -1 on failure. */
int32_t CvnGetDeviceCount(void);

/* A JSON array of device objects, oldest first; "[]" on failure. The text lives as that of
 * CvnGetActiveConfig does. */
const char* CvnGetDeviceList(void);

/* Choose the pad that is mapped: the oldest of "Xbox", "PS" or "Switch" in any letter case, or the
 * one with an id. Both release what is held. False, with the choice unchanged, if there is no such
 * pad.
 *
 * When the chosen pad goes, the mapping releases what is held and waits. It takes the pad up again
 * by itself if that comes back as the only one while the mapping is not paused. */
bool CvnSetActiveDeviceByType(const char* type);
bool CvnSetActiveDeviceById(const char* stable_id);

/* The active pad's device object; "{}" when there is none, and on failure. The text lives as that
 * of CvnGetActiveConfig does. */
const char* CvnGetActiveDevice(void);

/* Makes the first visible, titled window of a process the target, also while the mapping runs.
 * False if it has none; the id is remembered all the same, and the target window stays as it was.
 *
 * With 0 a running mapping sends to whichever window has the focus, and a stopped one cannot start.
 * When the target window closes, the mapping stops and the id is forgotten. A mapping that is
 * stopped, paused or waiting for a pad notices this only once it runs again. */
bool CvnSetTargetProcess(uint32_t pid);

/* 0 when there is none, and on failure. */
uint32_t CvnGetTargetProcess(void);

/* Starts mapping, or waiting for a pad to be chosen. False if it is started already, no mapping is
 * loaded, there is no target process, or there is no target window yet and the process has none.
 * A target window that has closed is not replaced: the mapping starts, and then stops. */
bool CvnStart(void);

/* Once either returns, nothing is held and nothing more is sent. False if it is not started. */
bool CvnStop(void);
bool CvnPause(void);

/* Ends a pause, but not a wait for a pad. False if it is not started. */
bool CvnResume(void);

/* Never waits. */
RunState CvnGetState(void);

/* Says which scene the game is showing, as {"sceneType":3}, with an id that the mapping file
 * declares. The scene outlasts a reload and a restart, as long as its id is still declared. False
 * for any other text, and before the first CvnStart. A file loaded while the mapping is stopped
 * counts from the next start. */
bool CvnOnSceneNotify(const char* json);

/* Scene recognition is not part of this library: both always fail. */
bool CvnExtractRedBox(void);
bool CvnExtractRoi(void);

/* Frees memory from the malloc of msvcrt.dll; NULL is ignored. No function here returns any, so
 * never pass it a text from this library. */
void CvnFreeBuffer(void* buffer);

/* ---- Monitoring ----
 *
 * The monitor reports pads that come and go, and the input of one of them, without mapping
 * anything. It needs no CvnInit, and has a device list and an active pad of its own.
 *
 * Its functions may be called from any threads at once, except that no call may overlap
 * CvnMonitorInit or CvnMonitorShutdown. A call that fails logs why. Those that need a monitor fail
 * without one. */

typedef enum CvnMonitorEvent {
  kCvnDeviceConnected = 0,    /* with a device object */
  kCvnDeviceDisconnected = 1, /* with a device object */
  /* With the active pad's changed fields in the order of their names, {"lb":0,"south":1}.
   * 0 or 1: dpad_up, dpad_down, dpad_left, dpad_right, start, back, l3, r3, lb, rb, south, east,
   * west, north, lt, rt, home, capture.
   * -1, 0 or 1, by whether the stick is more than half-way out, with right and up positive:
   * left_stick_x, left_stick_y, right_stick_x, right_stick_y.
   * The pad is read every 10 ms. What is already held when reading starts or resumes is not
   * reported. */
  kCvnInputChanged = 2
} CvnMonitorEvent;

/* Receives a CvnMonitorEvent and its JSON text. A device object is valid only during the call; the
 * text of an input change until the next one, or until the monitor stops.
 *
 * Input changes come on one of the library's threads and device events on another, so two calls may
 * overlap; those of the first scan come on the thread that is in CvnMonitorStart. No lock is held.
 * The callback may call the library, but never CvnMonitorStop or CvnMonitorShutdown, which wait for
 * it to return. */
typedef void (*CvnMonitorCallback)(int32_t event, const char* json);

/* Installs the monitor's callback; NULL removes it, and events are then dropped. A call that is
 * under way is not waited for. Any thread, at any time. */
void CvnSetMonitorCallback(CvnMonitorCallback callback);

/* Creates the monitor, stopped. False if there is one already. */
bool CvnMonitorInit(void);

/* Stops and destroys the monitor. This closes every Sony and Nintendo pad in the process: a running
 * mapping loses its own too, until a device is next plugged in. */
bool CvnMonitorShutdown(void);

/* Scans for pads and starts to watch them. Before it returns, the callback hears of each pad that
 * it has not been told of, and of each that has gone since a stop. Input is read only once a pad is
 * chosen, which must be done again after every start. False if it is running already. */
bool CvnMonitorStart(void);

/* Stops watching, and keeps the device list. Once it returns, the callback is not running and will
 * not be called. False if it is not running, or another call is still starting or stopping it. */
bool CvnMonitorStop(void);

/* Switch the reading of input off and on; device events go on. False if it is not running. */
bool CvnMonitorPause(void);
bool CvnMonitorResume(void);

/* Never waits and never logs. */
RunState CvnMonitorGetState(void);

/* The number of pads, which is 0 before the first start; -1 on failure. */
int32_t CvnMonitorGetDeviceCount(void);

/* A JSON array of device objects, oldest first; "[]" on failure. The library owns the text, which
 * is valid until the next call of this function on any thread, or until CvnMonitorShutdown. */
const char* CvnMonitorGetDeviceList(void);

/* Choose the pad whose input is reported: the oldest of "Xbox", "PS" or "Switch" in any letter
 * case, or the one with an id. False, with nothing changed, if there is no such pad.
 *
 * When the chosen pad goes, the monitor waits. It takes the pad up again by itself if that comes
 * back as the only one while the monitor is not paused. */
bool CvnMonitorSetActiveDeviceByType(const char* type);
bool CvnMonitorSetActiveDeviceById(const char* stable_id);

/* The active pad's device object; "{}" when there is none, and on failure. The text lives as that
 * of CvnMonitorGetDeviceList does. */
const char* CvnMonitorGetActiveDevice(void);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_H */
