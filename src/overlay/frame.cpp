#include "overlay/frame.h"

#include <cstddef>

#include "overlay/factories.h"

namespace cvn {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Ends the drawing even when the painter throws, which would otherwise leave the target unusable.
HRESULT Paint(ID2D1RenderTarget& target, const Painter& paint) {
  target.BeginDraw();
  try {
    target.Clear(Colour{});
    Canvas canvas(target);
    paint(canvas);
  } catch (...) {
    target.EndDraw();
    throw;
  }
  return target.EndDraw();
}

bool IsDeviceLost(HRESULT result) {
  return result == static_cast<HRESULT>(D2DERR_RECREATE_TARGET) ||
         result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET;
}

}  // namespace

Frame::Frame(PixelSize size) : size_(size), context_(CreateCompatibleDC(nullptr)) {
  if (!context_ || size.width <= 0 || size.height <= 0) return;
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size.width;
  format.bmiHeader.biHeight = -size.height;  // The top row comes first.
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = kBytesPerPixel * 8;
  format.bmiHeader.biCompression = BI_RGB;

  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(context_.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_) return;
  bytes_ = {static_cast<std::uint8_t*>(bits), kBytesPerPixel * size.width * size.height};
  SelectObject(context_.get(), bitmap_.get());
}

DrawResult Frame::Draw(ID2D1DCRenderTarget& target, const Painter& paint) {
  const RECT bounds = {0, 0, size_.width, size_.height};
  const std::lock_guard lock(g_device_mutex);
  if (!bitmap_ || FAILED(target.BindDC(context_.get(), &bounds))) return DrawResult::kNotBegun;
  const HRESULT result = Paint(target, paint);
  if (SUCCEEDED(result)) return DrawResult::kDrawn;
  return IsDeviceLost(result) ? DrawResult::kDeviceLost : DrawResult::kFailed;
}

void Frame::Fade(std::uint8_t alpha) {
  if (alpha == 255) return;
  GdiFlush();  // The picture may still be on its way into the bitmap.
  for (std::uint8_t& byte : bytes_) byte = static_cast<std::uint8_t>(byte * alpha / 255);
}

void Frame::Present(HWND window, std::uint8_t alpha) const {
  SIZE size = {size_.width, size_.height};
  POINT source = {0, 0};
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  UpdateLayeredWindow(window, nullptr, nullptr, &size, context_.get(), &source, 0, &blend,
                      ULW_ALPHA);
}

}  // namespace cvn
