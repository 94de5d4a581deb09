#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

#include "common/unique_handle_win32.h"
#include "overlay/canvas.h"
#include "overlay/layout.h"

namespace cvn {

using Painter = std::function<void(Canvas& canvas)>;

enum class DrawResult {
  kDrawn,
  kNotBegun,  // There is no bitmap, or the target cannot draw into it.
  kFailed,
  kDeviceLost,  // The target is of no more use, and has to be made again.
};

// One picture for a layered window: a bitmap with premultiplied alpha, transparent at first.
class Frame {
 public:
  explicit Frame(PixelSize size);

  DrawResult Draw(ID2D1DCRenderTarget& target, const Painter& paint);

  // Scales the whole picture by alpha / 255.
  void Fade(std::uint8_t alpha);

  // Makes this the window's picture, which is blended at `alpha`.
  void Present(HWND window, std::uint8_t alpha = 255) const;

 private:
  PixelSize size_;
  std::span<std::uint8_t> bytes_;
  // In this order, because a bitmap can be deleted only once no context has it selected.
  UniqueHandle<HBITMAP, DeleteObject> bitmap_;
  UniqueHandle<HDC, DeleteDC> context_;
};

}  // namespace cvn
