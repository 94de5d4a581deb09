#include "input/injection_backend_win32.h"

#include <objbase.h>
#include <winstring.h>

#include <string_view>

#include "common/log.h"
#include "input/event_encoding_win32.h"
#include "input/single_item_list_win32.h"

namespace cvn {
namespace {

using Microsoft::WRL::ComPtr;

constexpr char kTag[] = "WinRTInjectionBackend";

// A constant as an HSTRING, without a copy.
class ClassName {
 public:
  explicit ClassName(std::wstring_view literal) {
    WindowsCreateStringReference(literal.data(), static_cast<UINT32>(literal.size()), &header_,
                                 &string_);
  }
  ClassName(const ClassName&) = delete;
  ClassName& operator=(const ClassName&) = delete;

  HSTRING get() const { return string_; }

 private:
  HSTRING_HEADER header_ = {};
  HSTRING string_ = nullptr;
};

unsigned Code(HRESULT result) { return static_cast<unsigned>(result); }

HRESULT CreateInjector(const WinRTActivation& activation, ComPtr<abi::IInputInjector>& injector) {
  HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(result)) return result;

  ComPtr<abi::IInputInjectorStatics> statics;
  result = activation.get_factory(ClassName(abi::kInputInjectorClass).get(),
                                  abi::IInputInjectorStatics::kIid, &statics);
  if (SUCCEEDED(result)) result = statics->TryCreate(&injector);
  if (FAILED(result) || !injector) return result;

  // The apartment would end with its last thread, and COM would then unload the injector's code.
  // This keeps it, and makes it the home of later threads that never initialise COM. It is never
  // given back, lest COM be torn down on whichever thread of the host destroys the backend.
  CO_MTA_USAGE_COOKIE usage = nullptr;
  return CoIncrementMTAUsage(&usage);
}

template <typename Info>
HRESULT CreateInfo(const WinRTActivation& activation, ComPtr<Info>& info) {
  ComPtr<IInspectable> instance;
  const HRESULT result =
      activation.activate_instance(ClassName(Info::kClass).get(), instance.GetAddressOf());
  return FAILED(result) ? result : instance->QueryInterface(Info::kIid, &info);
}

}  // namespace

std::unique_ptr<WinRTInjectionBackend> WinRTInjectionBackend::Create(WinRTActivation activation) {
  ComPtr<abi::IInputInjector> injector;
  if (const HRESULT result = CreateInjector(activation, injector); FAILED(result)) {
    Log(kWarn, kTag, "InputInjector 初始化失败 (HRESULT=0x%08X)", Code(result));
    return nullptr;
  }
  if (!injector) {
    Log(kWarn, kTag, "InputInjector.TryCreate() 返回 null");
    return nullptr;
  }
  Log(kInfo, kTag, "WinRT InputInjector 初始化成功");
  return std::make_unique<WinRTInjectionBackend>(std::move(injector), activation);
}

void WinRTInjectionBackend::KeyDown(std::uint16_t vk, std::uint16_t scan_code, bool extended) {
  if (const HRESULT result = InjectKey(KeyDownFlags(extended), vk, scan_code); FAILED(result)) {
    Log(kWarn, kTag, "InjectKeyboardInput(KeyDown) 失败 (0x%08X), vk=0x%04X", Code(result), vk);
  }
}

void WinRTInjectionBackend::KeyUp(std::uint16_t vk, std::uint16_t scan_code, bool extended) {
  if (const HRESULT result = InjectKey(KeyUpFlags(extended), vk, scan_code); FAILED(result)) {
    Log(kWarn, kTag, "InjectKeyboardInput(KeyUp) 失败 (0x%08X), vk=0x%04X", Code(result), vk);
  }
}

void WinRTInjectionBackend::MouseButtonDown(std::uint32_t flags) {
  if (const HRESULT result = InjectMouse(flags); FAILED(result)) {
    Log(kWarn, kTag, "InjectMouseInput(ButtonDown) 失败 (0x%08X), flags=0x%04X", Code(result),
        flags);
  }
}

void WinRTInjectionBackend::MouseButtonUp(std::uint32_t flags) {
  if (const HRESULT result = InjectMouse(flags); FAILED(result)) {
    Log(kWarn, kTag, "InjectMouseInput(ButtonUp) 失败 (0x%08X), flags=0x%04X", Code(result), flags);
  }
}

void WinRTInjectionBackend::MouseMove(std::int32_t dx, std::int32_t dy) {
  if (const HRESULT result = InjectMouse(kRelativeMoveFlags, {dx, dy}); FAILED(result)) {
    Log(kWarn, kTag, "InjectMouseInput(Move) 失败 (0x%08X)", Code(result));
  }
}

void WinRTInjectionBackend::MouseMoveAbsolute(std::int32_t x, std::int32_t y) {
  const std::optional<Point> target = ToAbsoluteUnits(x, y);
  if (!target) return;
  if (const HRESULT result = InjectMouse(kAbsoluteMoveFlags, *target); FAILED(result)) {
    Log(kWarn, kTag, "InjectMouseInput(MoveAbsolute) 失败 (0x%08X)", Code(result));
  }
}

void WinRTInjectionBackend::MouseWheel(std::int32_t amount, bool horizontal) {
  if (const HRESULT result = InjectMouse(WheelFlags(horizontal), {}, amount); FAILED(result)) {
    Log(kWarn, kTag, "InjectMouseInput(Wheel) 失败 (0x%08X)", Code(result));
  }
}

HRESULT WinRTInjectionBackend::InjectKey(DWORD options, std::uint16_t vk, std::uint16_t scan_code) {
  ComPtr<abi::IInjectedInputKeyboardInfo> info;
  HRESULT result = CreateInfo(activation_, info);
  if (SUCCEEDED(result)) result = info->put_VirtualKey(vk);
  if (SUCCEEDED(result)) result = info->put_ScanCode(scan_code);
  if (SUCCEEDED(result)) result = info->put_KeyOptions(options);
  if (FAILED(result)) return result;

  const auto list = MakeWinRTObject<SingleItemList<abi::IInjectedInputKeyboardInfo>>(info.Get());
  return list ? injector_->InjectKeyboardInput(list.Get()) : E_OUTOFMEMORY;
}

HRESULT WinRTInjectionBackend::InjectMouse(DWORD options, Point motion, std::int32_t wheel_amount) {
  ComPtr<abi::IInjectedInputMouseInfo> info;
  HRESULT result = CreateInfo(activation_, info);
  if (SUCCEEDED(result)) result = info->put_DeltaX(motion.x);
  if (SUCCEEDED(result)) result = info->put_DeltaY(motion.y);
  if (SUCCEEDED(result)) result = info->put_MouseOptions(options);
  if (SUCCEEDED(result)) result = info->put_MouseData(static_cast<std::uint32_t>(wheel_amount));
  if (FAILED(result)) return result;

  const auto list = MakeWinRTObject<SingleItemList<abi::IInjectedInputMouseInfo>>(info.Get());
  return list ? injector_->InjectMouseInput(list.Get()) : E_OUTOFMEMORY;
}

}  // namespace cvn
