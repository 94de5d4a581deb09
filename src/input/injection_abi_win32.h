#pragma once

#include <inspectable.h>
#include <windows.h>

#include <cstdint>

// The binary interface of Windows.UI.Input.Preview.Injection, for which MinGW has no header. The
// order of the methods is the order of their slots; those after the last one used are left out.
namespace cvn::abi {

inline constexpr auto kOutOfBounds = static_cast<HRESULT>(0x8000000B);  // E_BOUNDS

inline constexpr wchar_t kInputInjectorClass[] =
    L"Windows.UI.Input.Preview.Injection.InputInjector";

struct IInjectedInputKeyboardInfo : IInspectable {
  static constexpr wchar_t kClass[] =
      L"Windows.UI.Input.Preview.Injection.InjectedInputKeyboardInfo";
  static constexpr IID kIid = {
      0x4b46d140, 0x2b6a, 0x5ffa, {0x7e, 0xae, 0xbd, 0x07, 0x7b, 0x05, 0x2a, 0xcd}};
  static constexpr IID kIterableIid = {
      0x15d6330f, 0x9c97, 0x5705, {0xb6, 0x77, 0x87, 0x25, 0x85, 0x66, 0x4f, 0xb5}};
  static constexpr IID kIteratorIid = {
      0x500e5efe, 0x3bc1, 0x5d9b, {0xbc, 0xfc, 0xc1, 0xf4, 0x39, 0x50, 0x5f, 0x12}};

  virtual HRESULT get_KeyOptions(std::uint32_t* value) = 0;
  virtual HRESULT put_KeyOptions(std::uint32_t value) = 0;
  virtual HRESULT get_ScanCode(std::uint16_t* value) = 0;
  virtual HRESULT put_ScanCode(std::uint16_t value) = 0;
  virtual HRESULT get_VirtualKey(std::uint16_t* value) = 0;
  virtual HRESULT put_VirtualKey(std::uint16_t value) = 0;

 protected:
  ~IInjectedInputKeyboardInfo() = default;
};

struct IInjectedInputMouseInfo : IInspectable {
  static constexpr wchar_t kClass[] = L"Windows.UI.Input.Preview.Injection.InjectedInputMouseInfo";
  static constexpr IID kIid = {
      0x96f56e6b, 0xe47a, 0x5cf4, {0x41, 0x8d, 0x8a, 0x5f, 0xb9, 0x67, 0x0c, 0x7d}};
  static constexpr IID kIterableIid = {
      0x6c34e5bd, 0x0fa4, 0x5244, {0x89, 0xfb, 0x04, 0xbf, 0xd4, 0x80, 0xec, 0xd8}};
  static constexpr IID kIteratorIid = {
      0x9604d1d9, 0x1744, 0x5bd3, {0xb5, 0xb9, 0xd4, 0x7b, 0x94, 0x34, 0xfa, 0xcb}};

  virtual HRESULT get_MouseOptions(std::uint32_t* value) = 0;
  virtual HRESULT put_MouseOptions(std::uint32_t value) = 0;
  virtual HRESULT get_MouseData(std::uint32_t* value) = 0;
  virtual HRESULT put_MouseData(std::uint32_t value) = 0;
  // Y does come before X.
  virtual HRESULT get_DeltaY(std::int32_t* value) = 0;
  virtual HRESULT put_DeltaY(std::int32_t value) = 0;
  virtual HRESULT get_DeltaX(std::int32_t* value) = 0;
  virtual HRESULT put_DeltaX(std::int32_t value) = 0;

 protected:
  ~IInjectedInputMouseInfo() = default;
};

// MinGW's own template will not do: its boolean has four bytes, and its GetMany is wrong.
template <typename Item>
struct IIterator : IInspectable {
  static constexpr IID kIid = Item::kIteratorIid;

  virtual HRESULT get_Current(Item** current) = 0;
  virtual HRESULT get_HasCurrent(bool* has_current) = 0;
  virtual HRESULT MoveNext(bool* has_current) = 0;
  virtual HRESULT GetMany(std::uint32_t capacity, Item** items, std::uint32_t* count) = 0;

 protected:
  ~IIterator() = default;
};

template <typename Item>
struct IIterable : IInspectable {
  static constexpr IID kIid = Item::kIterableIid;

  virtual HRESULT First(IIterator<Item>** first) = 0;

 protected:
  ~IIterable() = default;
};

struct IInputInjector : IInspectable {
  static constexpr IID kIid = {
      0x8ec26f84, 0x0b02, 0x4bd2, {0xad, 0x7a, 0x3d, 0x46, 0x58, 0xbe, 0x3e, 0x18}};

  virtual HRESULT InjectKeyboardInput(IIterable<IInjectedInputKeyboardInfo>* input) = 0;
  virtual HRESULT InjectMouseInput(IIterable<IInjectedInputMouseInfo>* input) = 0;

 protected:
  ~IInputInjector() = default;
};

struct IInputInjectorStatics : IInspectable {
  static constexpr IID kIid = {
      0xdeae6943, 0x7402, 0x4141, {0xa5, 0xc6, 0x0c, 0x01, 0xaa, 0x57, 0xb1, 0x6a}};

  // May succeed and give null.
  virtual HRESULT TryCreate(IInputInjector** injector) = 0;

 protected:
  ~IInputInjectorStatics() = default;
};

}  // namespace cvn::abi
