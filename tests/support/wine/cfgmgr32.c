// Stands in for Wine 8's cfgmgr32.dll, whose device-interface list is a stub, so that hidapi finds
// devices. The list is answered from SetupAPI.
#include <windows.h>

#include <setupapi.h>

#define EXPORT __declspec(dllexport) DWORD WINAPI

enum { kSuccess = 0, kFailure = 0x13, kBufferSmall = 0x1A };

// Writes as many of the zero-separated paths as fit; returns the room that all of them need.
static ULONG ListInterfaces(const GUID* guid, WCHAR* out, ULONG size) {
  HDEVINFO set = SetupDiGetClassDevsW(guid, NULL, NULL, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  SP_DEVICE_INTERFACE_DATA item = {.cbSize = sizeof item};
  union {
    SP_DEVICE_INTERFACE_DETAIL_DATA_W detail;
    char room[1024];
  } buffer = {.detail.cbSize = sizeof buffer.detail};

  ULONG used = 0;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, NULL, guid, i, &item); ++i) {
    if (!SetupDiGetDeviceInterfaceDetailW(set, &item, &buffer.detail, sizeof buffer, NULL, NULL)) {
      continue;
    }
    const ULONG length = lstrlenW(buffer.detail.DevicePath) + 1;
    if (used + length < size) lstrcpyW(out + used, buffer.detail.DevicePath);
    used += length;
  }
  SetupDiDestroyDeviceInfoList(set);
  if (used < size) out[used] = 0;
  return used + 1;
}

EXPORT CM_Get_Device_Interface_List_SizeW(ULONG* size, const GUID* guid) {
  *size = ListInterfaces(guid, NULL, 0);
  return kSuccess;
}

EXPORT CM_Get_Device_Interface_ListW(const GUID* guid, const WCHAR* device, WCHAR* out,
                                     ULONG size) {
  (void)device;
  return ListInterfaces(guid, out, size) > size ? kBufferSmall : kSuccess;
}

// hidapi insists that these exist, and copes when they fail.
EXPORT CM_Locate_DevNodeW(void) { return kFailure; }
EXPORT CM_Get_Parent(void) { return kFailure; }
EXPORT CM_Get_DevNode_PropertyW(void) { return kFailure; }
EXPORT CM_Get_Device_Interface_PropertyW(void) { return kFailure; }
