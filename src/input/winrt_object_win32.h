#pragma once

#include <inspectable.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <new>
#include <utility>

namespace cvn {

// The base of a Windows Runtime object that has one interface, which names its id `kIid`. The
// object is agile: it may be called from any apartment.
template <typename Interface>
class WinRTObject : public Interface {
 public:
  virtual ~WinRTObject() = default;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid != Interface::kIid && iid != __uuidof(IInspectable) && iid != __uuidof(IUnknown) &&
        iid != __uuidof(IAgileObject)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<Interface*>(this);
    return S_OK;
  }

  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // The object belongs to no runtime class, and so has nothing to tell those who inspect it.
  HRESULT GetIids(ULONG* count, IID** iids) override {
    *count = 0;
    *iids = nullptr;
    return S_OK;
  }

  HRESULT GetRuntimeClassName(HSTRING* name) override {
    *name = nullptr;
    return S_OK;
  }

  HRESULT GetTrustLevel(TrustLevel* level) override {
    *level = BaseTrust;
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_ = 0;
};

// Null when memory has run out, since no exception may cross a COM call.
template <typename Object, typename... Arguments>
Microsoft::WRL::ComPtr<Object> MakeWinRTObject(Arguments&&... arguments) {
  return new (std::nothrow) Object(std::forward<Arguments>(arguments)...);
}

}  // namespace cvn
