#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <cstdint>

#include "input/injection_abi_win32.h"
#include "input/winrt_object_win32.h"

namespace cvn {

template <typename Item>
class SingleItemIterator final : public WinRTObject<abi::IIterator<Item>> {
 public:
  explicit SingleItemIterator(Item* item) : current_(item) {}

  HRESULT get_Current(Item** current) override {
    return current_ ? current_.CopyTo(current) : abi::kOutOfBounds;
  }

  HRESULT get_HasCurrent(bool* has_current) override {
    *has_current = current_.Get() != nullptr;
    return S_OK;
  }

  HRESULT MoveNext(bool* has_current) override {
    current_.Reset();
    return get_HasCurrent(has_current);
  }

  HRESULT GetMany(std::uint32_t capacity, Item** items, std::uint32_t* count) override {
    *count = capacity > 0 && current_ ? 1 : 0;
    if (*count > 0) items[0] = current_.Detach();
    return S_OK;
  }

 private:
  Microsoft::WRL::ComPtr<Item> current_;  // Null past the end.
};

// The injection service takes only lists.
template <typename Item>
class SingleItemList final : public WinRTObject<abi::IIterable<Item>> {
 public:
  explicit SingleItemList(Item* item) : item_(item) {}

  HRESULT First(abi::IIterator<Item>** first) override {
    *first = MakeWinRTObject<SingleItemIterator<Item>>(item_.Get()).Detach();
    return *first ? S_OK : E_OUTOFMEMORY;
  }

 private:
  Microsoft::WRL::ComPtr<Item> item_;
};

}  // namespace cvn
