#include <windows.h>

#include "gamepad/platform.h"

namespace cvn::pad {
namespace {

// Open until the process ends. Null when it cannot be had, and then connecting goes on unguarded.
HANDLE ConnectMutex() {
  static const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Global\\Corvane_PadConnectMutex");
  return mutex;
}

}  // namespace

void WriteToDebugger(const char* text) { OutputDebugStringA(text); }

void LockConnectMutex() {
  if (ConnectMutex()) WaitForSingleObject(ConnectMutex(), INFINITE);
}

void UnlockConnectMutex() {
  if (ConnectMutex()) ReleaseMutex(ConnectMutex());
}

}  // namespace cvn::pad
