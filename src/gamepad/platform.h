// All that the gamepad library needs of Windows, apart from hidapi.
#pragma once

namespace cvn::pad {

void WriteToDebugger(const char* text);

// The mutex under which all processes connect their controllers, so that their handshakes do not
// interleave. The thread that holds it may take it again.
void LockConnectMutex();
void UnlockConnectMutex();

}  // namespace cvn::pad
