/*
 * Withdraws and destroys overlays while another thread keeps showing toasts, to provoke a use
 * after destruction.
 */
#include "common/toast.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/eventually.h"

namespace cvn::test {
namespace {

struct CountingToast : IToastOverlay {
  void Show(WindowHandle, std::string_view, std::chrono::milliseconds) override {
    // Yielding before the count gives the withdrawal a better chance to meet a call in progress.
    std::this_thread::yield();
    ++shown;
  }
  std::atomic<int> shown = 0;
};

// The sanitizers are the judges here.
TEST(Toast, AnOverlayMayBeDestroyedOnceItIsWithdrawn) {
  const std::jthread asker([](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      ShowToast("text", std::chrono::seconds(1));
      std::this_thread::yield();
    }
  });
  for (int round = 0; round < 50; ++round) {
    const auto overlay = std::make_unique<CountingToast>();
    PublishToastOverlay(overlay.get());
    // Proves that the asker has reached this overlay. Its call may still be running when the
    // overlay is withdrawn.
    EXPECT_TRUE(Eventually([&] { return overlay->shown > 0; }));
    PublishToastOverlay(nullptr);
  }
}

}  // namespace
}  // namespace cvn::test
