#include "overlay/screen_probe.h"

#include <cmath>
#include <cstdlib>

#include "common/message_pump_win32.h"
#include "common/unique_handle_win32.h"
#include "support/eventually.h"

namespace cvn {

void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << rect.width << 'x' << rect.height << " at " << rect.x << ',' << rect.y;
}

}  // namespace cvn

namespace cvn::test {
namespace {

class Screenshot {
 public:
  explicit Screenshot(const PixelRect& area) {
    const HDC screen = GetDC(nullptr);
    bitmap_.reset(CreateCompatibleBitmap(screen, area.width, area.height));
    context_.reset(CreateCompatibleDC(screen));
    SelectObject(context_.get(), bitmap_.get());
    BitBlt(context_.get(), 0, 0, area.width, area.height, screen, area.x, area.y,
           SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
  }

  COLORREF At(int x, int y) const { return GetPixel(context_.get(), x, y); }

 private:
  UniqueHandle<HBITMAP, DeleteObject> bitmap_;
  UniqueHandle<HDC, DeleteDC> context_;
};

// Every blend on the way to the screen rounds.
bool IsNear(COLORREF a, COLORREF b) {
  constexpr int kTolerance = 3;
  return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

int CountLightPixels(const PixelRect& area) {
  const Screenshot shot(area);
  int count = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) count += GetRValue(shot.At(x, y)) > 140;
  }
  return count;
}

}  // namespace

HWND WindowOfClass(const wchar_t* class_name) { return FindWindowW(class_name, nullptr); }

PixelRect BoundsOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

COLORREF Blend(COLORREF top, double alpha, COLORREF bottom) {
  const auto mix = [&](int above, int below) {
    return std::lround(std::lerp(below, above, alpha));
  };
  return RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
             mix(GetBValue(top), GetBValue(bottom)));
}

testing::AssertionResult ShowsColour(int x, int y, COLORREF expected) {
  COLORREF seen = 0;
  const bool shown = Eventually([&] {
    PumpMessages();
    seen = Screenshot({x, y, 1, 1}).At(0, 0);
    return IsNear(seen, expected);
  });
  return testing::AssertionResult(shown) << x << ',' << y << " shows " << +GetRValue(seen) << ' '
                                         << +GetGValue(seen) << ' ' << +GetBValue(seen);
}

testing::AssertionResult ShowsText(const PixelRect& area) {
  return testing::AssertionResult(Eventually([&] {
    PumpMessages();
    return CountLightPixels(area) > area.width + area.height;
  }));
}

}  // namespace cvn::test
