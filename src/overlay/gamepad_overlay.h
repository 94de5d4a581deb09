#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <thread>

#include "common/gamepad_state.h"
#include "overlay/gamepad_picture.h"
#include "overlay/layered_window.h"
#include "overlay/layout.h"

namespace cvn {

// A picture of the pad in a corner of the screen. A thread of its own keeps it in step with
// g_display_snapshot, so it stays up whether or not the mapping runs.
class GamepadOverlay {
 public:
  GamepadOverlay();
  ~GamepadOverlay();

  // From 0, invisible, to 255; anything else is clamped. Any thread, at any time.
  void SetAlpha(int alpha);

  // Start and Stop are for one thread at a time. Start waits about a second at most, so an overlay
  // that is slow to come up may still do so after a false. A running one stays in its corner.
  bool Start(OverlayCorner corner);
  void Stop();
  bool IsRunning() const { return running_; }

 private:
  // All that decides what the window shows.
  struct Look {
    GamepadPose pose;
    std::uint8_t alpha;

    bool operator==(const Look&) const = default;
  };

  void OverlayThreadMain(OverlayCorner corner, std::promise<void> settled);
  bool Open(OverlayCorner corner);
  void RunMessageLoop() const;
  bool OnMessage(UINT message, WPARAM wparam);
  bool CreateResources();
  void ReleaseResources();
  void RenderOverlay();

  std::atomic<bool> running_ = false;
  std::atomic<bool> stop_ = false;
  std::atomic<std::uint8_t> alpha_ = 200;

  // The overlay's thread has these to itself, but for the message with which Stop wakes it.
  LayeredWindow window_;
  GamepadLayout layout_;
  ComPtr<ID2D1DCRenderTarget> render_target_;
  std::optional<GamepadGeometry> geometry_;  // Never without the target.
  std::optional<Look> shown_;
  GamepadState state_;
  std::uint64_t last_version_ = 0;

  std::thread thread_;
};

}  // namespace cvn
