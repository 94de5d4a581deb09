#pragma once

#include <d2d1.h>
#include <dwrite.h>
#include <windows.h>
#include <wrl/client.h>

#include <mutex>

#include "overlay/outline.h"

namespace cvn {

using Microsoft::WRL::ComPtr;

// Each is made on first use, from any thread, and lasts as long as the process. Null for good when
// that failed.
ID2D1Factory* GetD2DFactory();
IDWriteFactory* GetDWriteFactory();

// Held while a render target is made or drawn on. The factory's targets share one device, and
// Wine's Direct2D, unlike Windows', does not keep two threads apart on it.
inline std::mutex g_device_mutex;

// A target that can draw into a Frame.
HRESULT CreateRenderTarget(ID2D1Factory& factory, ComPtr<ID2D1DCRenderTarget>& target);

// Null on failure.
ComPtr<ID2D1PathGeometry> CreateGeometry(ID2D1Factory& factory, const Outline& outline);

struct TextStyle {
  float size = 0;
  DWRITE_FONT_WEIGHT weight = DWRITE_FONT_WEIGHT_NORMAL;
  DWRITE_WORD_WRAPPING wrapping = DWRITE_WORD_WRAPPING_WRAP;
};

// The overlays' font, centred both ways.
HRESULT CreateTextFormat(IDWriteFactory& factory, const TextStyle& style,
                         ComPtr<IDWriteTextFormat>& format);

}  // namespace cvn
