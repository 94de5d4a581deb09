#pragma once

#include <windows.h>

namespace cvn {

// Set once, by the module entry.
inline HMODULE g_module_handle = nullptr;

// The instance that owns our window classes: the DLL, or the program that links this code.
inline HINSTANCE ModuleInstance() {
  return g_module_handle ? g_module_handle : GetModuleHandleW(nullptr);
}

}  // namespace cvn
