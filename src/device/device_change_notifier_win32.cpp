#include "device/device_change_notifier_win32.h"

#include <dbt.h>

#include <array>

#include "common/log.h"
#include "common/module_win32.h"
#include "common/no_throw.h"

namespace cvn {
namespace {

constexpr char kTag[] = "DeviceChangeNotifier";
constexpr wchar_t kWindowClass[] = L"CvnDeviceChangeNotifierListener";
constexpr wchar_t kWindowTitle[] = L"CvnDeviceChangeNotifier";
constexpr UINT kStopListeningMessage = WM_USER + 1;
constexpr DWORD kDebounceMs = 200;

// GUID_DEVINTERFACE_HID.
constexpr GUID kHidInterface = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// Results of WaitForStopOrChange.
constexpr DWORD kStopSignalled = WAIT_OBJECT_0;
constexpr DWORD kChangeSignalled = WAIT_OBJECT_0 + 1;

using UniqueNotification = UniqueHandle<HDEVNOTIFY, UnregisterDeviceNotification>;

// The class stays registered, for the other notifier and for a later start.
UniqueWindow CreateListenerWindow(WNDPROC procedure) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ModuleInstance();
  window_class.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Log(kError, kTag, "RegisterClassExW 失败，GetLastError=%lu", GetLastError());
    return nullptr;
  }

  UniqueWindow window(CreateWindowExW(0, kWindowClass, kWindowTitle, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, ModuleInstance(), nullptr));
  if (!window) Log(kError, kTag, "CreateWindowExW 失败，GetLastError=%lu", GetLastError());
  return window;
}

UniqueNotification RegisterForHidChanges(HWND window) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kHidInterface;
  UniqueNotification notification(
      RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE));
  if (!notification) {
    Log(kWarn, kTag,
        "RegisterDeviceNotificationW 失败，GetLastError=%lu，仍可监听 DBT_DEVNODES_CHANGED",
        GetLastError());
  }
  return notification;
}

}  // namespace

DeviceChangeNotifier::DeviceChangeNotifier()
    : change_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      stop_event_(change_event_ ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr) {
  if (!stop_event_) Log(kError, kTag, "CreateEvent 失败，GetLastError=%lu", GetLastError());
}

void DeviceChangeNotifier::Start() {
  if (running_) return Log(kWarn, kTag, "已在运行，忽略重复 Start");
  if (!stop_event_) return Log(kError, kTag, "事件句柄未就绪，无法启动");
  ResetEvent(stop_event_.get());
  running_ = true;

  // Until the listener has its window, it would miss a change, and a stop as well.
  std::promise<DWORD> listening;
  std::future<DWORD> listener_id = listening.get_future();
  listener_thread_ =
      std::jthread(&DeviceChangeNotifier::ListenerThreadMain, this, std::move(listening));
  listener_thread_id_ = listener_id.get();
  scan_thread_ = std::jthread(&DeviceChangeNotifier::ScanThreadMain, this);
  Log(kInfo, kTag, "已启动（监听+扫描线程，仅响应后续插拔事件）");
}

void DeviceChangeNotifier::Stop() {
  if (!running_.exchange(false)) return;
  SetEvent(stop_event_.get());
  if (listener_thread_id_) PostThreadMessageW(listener_thread_id_, kStopListeningMessage, 0, 0);
  if (listener_thread_.joinable()) listener_thread_.join();
  if (scan_thread_.joinable()) scan_thread_.join();
  listener_thread_id_ = 0;
  Log(kInfo, kTag, "已停止");
}

LRESULT CALLBACK DeviceChangeNotifier::WndProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  auto* const notifier =
      reinterpret_cast<DeviceChangeNotifier*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != WM_DEVICECHANGE || !notifier) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  notifier->OnDeviceChange(wparam);
  return TRUE;
}

void DeviceChangeNotifier::OnDeviceChange(WPARAM change) {
  switch (change) {
    case DBT_DEVICEARRIVAL:
      Log(kInfo, kTag, "收到设备到达事件 (DBT_DEVICEARRIVAL)");
      return Raise(DeviceChangeEvent::kDeviceArrival);
    case DBT_DEVICEREMOVECOMPLETE:
      Log(kInfo, kTag, "收到设备移除事件 (DBT_DEVICEREMOVECOMPLETE)");
      return Raise(DeviceChangeEvent::kDeviceRemoval);
    case DBT_DEVNODES_CHANGED:
      Log(kInfo, kTag, "收到设备节点变化事件 (DBT_DEVNODES_CHANGED)");
      return Raise(DeviceChangeEvent::kDevNodesChanged);
    default:
      return;
  }
}

void DeviceChangeNotifier::Raise(DeviceChangeEvent event) {
  // The scan thread may reset the value in between, but only ever to the least telling one.
  if (event < pending_) pending_ = event;
  SetEvent(change_event_.get());
}

void DeviceChangeNotifier::ListenerThreadMain(std::promise<DWORD> listening) {
  UniqueWindow window = CreateListenerWindow(WndProc);
  if (!window) return listening.set_value(0);
  SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  UniqueNotification notification = RegisterForHidChanges(window.get());
  Log(kInfo, kTag, "监听线程就绪（hwnd=%p）", static_cast<void*>(window.get()));
  listening.set_value(GetCurrentThreadId());

  MSG message;
  while (running_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == kStopListeningMessage && !message.hwnd) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  notification.reset();
  window.reset();
  Log(kInfo, kTag, "监听线程已退出");
}

void DeviceChangeNotifier::ScanThreadMain() {
  Log(kInfo, kTag, "扫描线程已启动");
  while (running_) {
    DWORD result = WaitForStopOrChange(INFINITE);
    if (result == kStopSignalled) break;
    if (result != kChangeSignalled) {
      Log(kWarn, kTag, "WaitForMultipleObjects 异常返回: %lu", result);
      continue;
    }

    while (result == kChangeSignalled) result = WaitForStopOrChange(kDebounceMs);
    if (result == kStopSignalled) return;
    if (!running_) break;
    const DeviceChangeEvent event = pending_.exchange(DeviceChangeEvent::kDevNodesChanged);
    if (callback_) NoThrow(kTag, "DeviceChangeCallback", [&] { callback_(event); });
  }
  Log(kInfo, kTag, "扫描线程已退出");
}

DWORD DeviceChangeNotifier::WaitForStopOrChange(DWORD timeout_ms) const {
  const std::array events = {stop_event_.get(), change_event_.get()};
  return WaitForMultipleObjects(events.size(), events.data(), FALSE, timeout_ms);
}

}  // namespace cvn
