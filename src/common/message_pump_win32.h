#pragma once

#include <windows.h>

namespace cvn {

// Serves the calling thread's windows until no message is left. Never waits for one.
inline void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace cvn
