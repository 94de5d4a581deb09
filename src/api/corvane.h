/* Corvane turns gamepad input into keyboard and mouse input for one game window. */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Logging ---- */

/* Receives one line, "[LEVEL][Tag] message", without a line feed and valid only during the call.
 * It runs on whichever thread logs, possibly on several at once, and often under the library's
 * locks: it must be quick, and it must not call back into the library. */
typedef void (*CvnLogCallback)(const char* line);

/* Installs the log callback; NULL removes it. Any thread, at any time. */
void CvnSetLogCallback(CvnLogCallback callback);

/* Drops lines below `level`: 0 DEBUG (the default), 1 INFO, 2 WARN, 3 ERROR, 4 all of them. Any
 * other value is refused with a WARN line. Any thread, at any time. */
void CvnSetLogLevel(int32_t level);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_H */
