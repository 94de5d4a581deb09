#include "overlay/frame.h"

#include <gtest/gtest.h>

#include <thread>

#include "overlay/factories.h"

namespace cvn::test {
namespace {

// As the worker and the gamepad overlay's thread do.
TEST(Frame, TwoThreadsMayDrawAtOnce) {
  ComPtr<ID2D1DCRenderTarget> first;
  ComPtr<ID2D1DCRenderTarget> second;
  ASSERT_HRESULT_SUCCEEDED(CreateRenderTarget(*GetD2DFactory(), first));
  ASSERT_HRESULT_SUCCEEDED(CreateRenderTarget(*GetD2DFactory(), second));
  const auto draw = [](ID2D1DCRenderTarget* target) {
    const Painter paint = [](Canvas& canvas) {
      for (int i = 0; i < 20; ++i) canvas.Fill(D2D1_ELLIPSE{{16, 16}, 8, 8}, {1, 1, 1, 1});
    };
    for (int frame = 0; frame < 100; ++frame) {
      ASSERT_EQ(Frame({32, 32}).Draw(*target, paint), DrawResult::kDrawn);
    }
  };
  const std::jthread other(draw, second.Get());
  draw(first.Get());
}

}  // namespace
}  // namespace cvn::test
