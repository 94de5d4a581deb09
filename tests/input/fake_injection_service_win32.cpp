#include "input/fake_injection_service_win32.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <winstring.h>

#include <string>
#include <utility>

#include "input/winrt_object_win32.h"

namespace cvn::test {
namespace {

using Microsoft::WRL::ComPtr;

FakeInjectionService* g_service = nullptr;
int g_live_objects = 0;

template <typename Interface>
struct Counted : WinRTObject<Interface> {
  Counted() { ++g_live_objects; }
  ~Counted() override { --g_live_objects; }
};

template <typename Field, typename Value>
HRESULT Store(Field& field, Value value) {
  field = value;
  return S_OK;
}

struct KeyboardInfo final : Counted<abi::IInjectedInputKeyboardInfo> {
  KeyboardInfo() { event.type = INPUT_KEYBOARD; }
  HRESULT get_KeyOptions(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT put_KeyOptions(std::uint32_t value) override { return Store(event.ki.dwFlags, value); }
  HRESULT get_ScanCode(std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT put_ScanCode(std::uint16_t value) override { return Store(event.ki.wScan, value); }
  HRESULT get_VirtualKey(std::uint16_t*) override { return E_NOTIMPL; }
  HRESULT put_VirtualKey(std::uint16_t value) override { return Store(event.ki.wVk, value); }

  INPUT event = {};
};

struct MouseInfo final : Counted<abi::IInjectedInputMouseInfo> {
  MouseInfo() { event.type = INPUT_MOUSE; }
  HRESULT get_MouseOptions(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT put_MouseOptions(std::uint32_t value) override { return Store(event.mi.dwFlags, value); }
  HRESULT get_MouseData(std::uint32_t*) override { return E_NOTIMPL; }
  HRESULT put_MouseData(std::uint32_t value) override { return Store(event.mi.mouseData, value); }
  HRESULT get_DeltaY(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT put_DeltaY(std::int32_t value) override { return Store(event.mi.dy, value); }
  HRESULT get_DeltaX(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT put_DeltaX(std::int32_t value) override { return Store(event.mi.dx, value); }

  INPUT event = {};
};

// There are two ways to read a list, and the real service is free to use either.
template <typename Item>
ComPtr<Item> OnlyItemOf(abi::IIterable<Item>* list) {
  ComPtr<abi::IIterator<Item>> iterator;
  ComPtr<Item> stepped;
  bool has_current = false;
  EXPECT_EQ(list->First(&iterator), S_OK);
  EXPECT_TRUE(iterator->get_HasCurrent(&has_current) == S_OK && has_current);
  EXPECT_EQ(iterator->get_Current(&stepped), S_OK);
  EXPECT_TRUE(iterator->MoveNext(&has_current) == S_OK && !has_current);

  ComPtr<Item> fetched;
  std::uint32_t count = 0;
  EXPECT_EQ(list->First(&iterator), S_OK);
  EXPECT_TRUE(iterator->GetMany(1, &fetched, &count) == S_OK && count == 1);
  EXPECT_EQ(fetched.Get(), stepped.Get());
  EXPECT_TRUE(iterator->GetMany(1, &fetched, &count) == S_OK && count == 0);
  return stepped;
}

struct Injector final : Counted<abi::IInputInjector> {
  HRESULT InjectKeyboardInput(abi::IIterable<abi::IInjectedInputKeyboardInfo>* input) override {
    return g_service->sink(static_cast<KeyboardInfo*>(OnlyItemOf(input).Get())->event);
  }
  HRESULT InjectMouseInput(abi::IIterable<abi::IInjectedInputMouseInfo>* input) override {
    return g_service->sink(static_cast<MouseInfo*>(OnlyItemOf(input).Get())->event);
  }
};

struct InjectorStatics final : Counted<abi::IInputInjectorStatics> {
  HRESULT TryCreate(abi::IInputInjector** injector) override {
    *injector = g_service->gives_injector ? MakeWinRTObject<Injector>().Detach() : nullptr;
    return g_service->try_create_result;
  }
};

bool Names(HSTRING name, const wchar_t* short_name) {
  return WindowsGetStringRawBuffer(name, nullptr) ==
         std::wstring(L"Windows.UI.Input.Preview.Injection.") + short_name;
}

bool HasApartment() {
  APTTYPE type;
  APTTYPEQUALIFIER qualifier;
  return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

HRESULT GetFactory(HSTRING name, REFIID iid, void** factory) {
  if (!HasApartment()) return CO_E_NOTINITIALIZED;
  if (!Names(name, L"InputInjector")) return REGDB_E_CLASSNOTREG;
  return MakeWinRTObject<InjectorStatics>()->QueryInterface(iid, factory);
}

HRESULT ActivateInstance(HSTRING name, IInspectable** instance) {
  if (!HasApartment()) return CO_E_NOTINITIALIZED;
  if (FAILED(g_service->activate_instance_result)) return g_service->activate_instance_result;
  if (Names(name, L"InjectedInputKeyboardInfo")) {
    return Store(*instance, MakeWinRTObject<KeyboardInfo>().Detach());
  }
  if (Names(name, L"InjectedInputMouseInfo")) {
    return Store(*instance, MakeWinRTObject<MouseInfo>().Detach());
  }
  return REGDB_E_CLASSNOTREG;
}

}  // namespace

FakeInjectionService::FakeInjectionService(Sink event_sink) : sink(std::move(event_sink)) {
  g_service = this;
}

FakeInjectionService::~FakeInjectionService() {
  EXPECT_EQ(std::exchange(g_live_objects, 0), 0);
  g_service = nullptr;
}

WinRTActivation FakeInjectionService::activation() { return {GetFactory, ActivateInstance}; }

}  // namespace cvn::test
