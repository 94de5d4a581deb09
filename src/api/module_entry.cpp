#include <windows.h>

#include "api/mapping_exports.h"
#include "common/module_win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_DETACH) cvn::ReleaseInputAtProcessExit();
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  cvn::g_module_handle = module;
  DisableThreadLibraryCalls(module);

  // A host may unload us while our threads run, and they cannot be joined under the loader lock.
  // So the module stays mapped until the process ends.
  HMODULE pinned = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCWSTR>(module), &pinned);
  return TRUE;
}
