/*
 * Looks for a process's window by walking the top-level windows with EnumWindows. The walk hands
 * each window to a callback, which shares a Search with the caller through the LPARAM and stops at
 * the first match.
 */
#include "runtime/window_utils.h"

#include <string>

#include "common/log.h"
#include "common/wide_text_win32.h"

namespace cvn {
namespace {

constexpr int kTitleSize = 256;

struct Search {
  std::uint32_t pid = 0;
  HWND found = nullptr;
  wchar_t title[kTitleSize] = {};
};

// When the rectangle cannot be read the window does not count as empty, and stays a candidate.
bool IsEmpty(HWND window) {
  RECT rect;
  return GetWindowRect(window, &rect) && (rect.right <= rect.left || rect.bottom <= rect.top);
}

BOOL CALLBACK FindWindowByPidProc(HWND window, LPARAM parameter) {
  Search& search = *reinterpret_cast<Search*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search.pid || !IsWindowVisible(window) || IsEmpty(window)) return TRUE;
  if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return TRUE;
  // GetWindowTextW would ask the thread of a window in our own process, which may be waiting for
  // us.
  if (InternalGetWindowText(window, search.title, kTitleSize) == 0) return TRUE;

  // Returning FALSE ends the walk, so `search.title` still holds this window's text when the
  // caller logs it.
  search.found = window;
  return FALSE;
}

}  // namespace

HWND FindWindowByPid(std::uint32_t pid) {
  Search search = {.pid = pid};
  EnumWindows(FindWindowByPidProc, reinterpret_cast<LPARAM>(&search));
  if (search.found) {
    Log(kInfo, "WindowUtils", "按 PID 找到目标窗口: PID=%u, 标题=%s", pid,
        WideToUtf8(search.title).c_str());
  }
  return search.found;
}

}  // namespace cvn
