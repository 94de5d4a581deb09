/*
 * Decides once per process whether lines also go to a file, and opens that file. The first
 * GetLogFile call consults the switch file, makes a log folder beside the executable and opens a
 * file named after the local time to the minute. A step that fails gives null and tells the
 * debugger why.
 */
#include "common/log_file.h"

#include <windows.h>

#include <share.h>

#include <cerrno>
#include <cstddef>
#include <cwchar>
#include <iterator>

namespace cvn {
namespace {

constexpr wchar_t kDebugSwitchFile[] = L"C:\\zelkdebug.txt";
constexpr std::size_t kDebugTextSize = MAX_PATH + 128;

// The logger cannot report on itself, so its set-up talks to the debugger.
template <typename... Arguments>
void DebugOutput(const wchar_t* format, Arguments... arguments) {
  // The buffer starts zeroed and its last element is never offered to swprintf, so the text stays
  // terminated even when it does not fit.
  wchar_t text[kDebugTextSize] = {};
  std::swprintf(text, std::size(text) - 1, format, arguments...);
  OutputDebugStringW(text);
}

// The file's presence is not enough: a missing key reads as 0, which means off.
bool IsFileLoggingSwitchedOn() {
  if (GetFileAttributesW(kDebugSwitchFile) == INVALID_FILE_ATTRIBUTES) {
    OutputDebugStringW(L"[corvane] zelkdebug.txt 不存在，跳过文件日志\n");
    return false;
  }
  const auto value =
      static_cast<int>(GetPrivateProfileIntW(L"Corvane", L"log", 0, kDebugSwitchFile));
  DebugOutput(L"[corvane] [Corvane] log = %d\n", value);
  return value != 0;
}

std::FILE* OpenDebugLogFile() {
  if (!IsFileLoggingSwitchedOn()) return nullptr;

  wchar_t exe_dir[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, exe_dir, MAX_PATH);
  // A length equal to the buffer size means that the path was cut.
  if (length == 0 || length >= MAX_PATH) {
    OutputDebugStringW(L"[corvane] GetModuleFileNameW 失败\n");
    return nullptr;
  }
  if (wchar_t* const last_backslash = std::wcsrchr(exe_dir, L'\\')) last_backslash[1] = L'\0';
  DebugOutput(L"[corvane] exe_dir = %ls\n", exe_dir);

  // Roomier than MAX_PATH: a path that is too long has to fail, not be cut to name another file.
  wchar_t folder[kDebugTextSize];
  std::swprintf(folder, std::size(folder), L"%lslog", exe_dir);
  if (!CreateDirectoryW(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    DebugOutput(L"[corvane] CreateDirectoryW 失败: %ls (err=%lu)\n", folder, GetLastError());
    return nullptr;
  }

  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t path[kDebugTextSize];
  std::swprintf(path, std::size(path), L"%ls\\corvane_log.%04d%02d%02d_%02d%02d.log", folder,
                now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
  // Appends, because a restart within the same minute yields the same name. Others may read the
  // file meanwhile, but not write to it.
  std::FILE* const file = _wfsopen(path, L"a", _SH_DENYWR);
  if (!file) {
    DebugOutput(L"[corvane] _wfsopen 失败: %ls (errno=%d)\n", path, errno);
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  DebugOutput(L"[corvane] 日志文件已打开: %ls\n", path);
  return file;
}

}  // namespace

std::FILE* GetLogFile() {
  // Concurrent first calls wait for a single initialisation. A null is kept as well, so a failure
  // is not retried.
  static std::FILE* const file = OpenDebugLogFile();
  return file;
}

}  // namespace cvn
