#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace cvn {

template <auto Release>
struct HandleDeleter {
  void operator()(auto handle) const { Release(handle); }
};

// Owns a Win32 handle whose empty value is null, and gives it to `Release` in the end.
template <typename Handle, auto Release>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleDeleter<Release>>;

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;
// Must be destroyed on the thread that made the window.
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;

}  // namespace cvn
