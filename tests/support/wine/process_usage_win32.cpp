// Wine's own counts of handles and GDI objects are always 0. But both kinds of handle index a table
// there, so trying every index finds those that are alive.
#include "support/wine/process_usage.h"

#include <windows.h>

#include <malloc.h>
#include <tlhelp32.h>

#include "common/unique_handle_win32.h"

namespace cvn::test {
namespace {

std::int64_t BytesIn(HANDLE heap) {
  std::int64_t bytes = 0;
  HeapLock(heap);
  for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
  }
  HeapUnlock(heap);
  return bytes;
}

std::int64_t CountHandles() {
  constexpr std::uintptr_t kStride = 4;
  constexpr std::uintptr_t kMostHandles = 4096;
  std::int64_t count = 0;
  for (std::uintptr_t index = 1; index <= kMostHandles; ++index) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(index * kStride), &flags)) ++count;
  }
  return count;
}

std::int64_t CountThreads() {
  const UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread = {};
  thread.dwSize = sizeof thread;
  std::int64_t count = 0;
  for (BOOL found = Thread32First(snapshot.get(), &thread); found;
       found = Thread32Next(snapshot.get(), &thread)) {
    if (thread.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  return count;
}

std::int64_t CountGdiObjects() {
  std::int64_t count = 0;
  for (std::uintptr_t index = 1; index <= 0xFFFF; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
  }
  return count;
}

}  // namespace

ProcessUsage MeasureProcessUsage() {
  return {BytesIn(reinterpret_cast<HANDLE>(_get_heap_handle())), BytesIn(GetProcessHeap()),
          CountHandles(), CountThreads(), CountGdiObjects()};
}

}  // namespace cvn::test
