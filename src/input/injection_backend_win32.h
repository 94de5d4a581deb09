#pragma once

#include <roapi.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "input/desktop.h"
#include "input/injection_abi_win32.h"
#include "input/input_backend.h"

namespace cvn {

// Where Windows Runtime objects come from.
struct WinRTActivation {
  decltype(&RoGetActivationFactory) get_factory = RoGetActivationFactory;
  decltype(&RoActivateInstance) activate_instance = RoActivateInstance;
};

// Sends each event at once through the Windows Runtime's input-injection service.
class WinRTInjectionBackend final : public IInputBackend {
 public:
  // Null, having logged why, when the service is not available. The calling thread joins COM's
  // multi-threaded apartment for good. The backend may outlive that thread: any thread outside a
  // single-threaded apartment may send through it, and any thread may destroy it.
  static std::unique_ptr<WinRTInjectionBackend> Create(WinRTActivation activation = {});

  WinRTInjectionBackend(Microsoft::WRL::ComPtr<abi::IInputInjector> injector,
                        WinRTActivation activation)
      : injector_(std::move(injector)), activation_(activation) {}

  void KeyDown(std::uint16_t vk, std::uint16_t scan_code, bool extended) override;
  void KeyUp(std::uint16_t vk, std::uint16_t scan_code, bool extended) override;
  void MouseButtonDown(std::uint32_t flags) override;
  void MouseButtonUp(std::uint32_t flags) override;
  void MouseMove(std::int32_t dx, std::int32_t dy) override;
  void MouseMoveAbsolute(std::int32_t x, std::int32_t y) override;
  void MouseWheel(std::int32_t amount, bool horizontal) override;

  const char* GetName() const override { return "WinRT Injection"; }

  void BeginBatch() override {}
  void FlushBatch() override {}

 private:
  HRESULT InjectKey(DWORD options, std::uint16_t vk, std::uint16_t scan_code);
  HRESULT InjectMouse(DWORD options, Point motion = {}, std::int32_t wheel_amount = 0);

  Microsoft::WRL::ComPtr<abi::IInputInjector> injector_;
  WinRTActivation activation_;
};

}  // namespace cvn
