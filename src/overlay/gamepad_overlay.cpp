#include "overlay/gamepad_overlay.h"

#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/log.h"
#include "common/no_throw.h"
#include "mapping/display_snapshot.h"
#include "overlay/frame.h"
#include "overlay/screen.h"

namespace cvn {
namespace {

constexpr char kTag[] = "GamepadOverlay";

// Stays registered for the life of the process.
constexpr wchar_t kClassName[] = L"TesselGamepadOverlay";

constexpr UINT_PTR kRefreshTimer = 1001;
constexpr UINT kRefreshPeriodMs = 33;
constexpr std::chrono::seconds kStartTimeout{1};

}  // namespace

GamepadOverlay::GamepadOverlay()
    : window_(kTag, [this](UINT message, WPARAM wparam) { return OnMessage(message, wparam); }) {}

GamepadOverlay::~GamepadOverlay() { Stop(); }

void GamepadOverlay::SetAlpha(int alpha) {
  alpha_ = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
}

bool GamepadOverlay::Start(OverlayCorner corner) {
  if (running_) return true;
  Stop();  // An earlier thread may have failed, or may still be coming up.
  stop_ = false;
  NoThrow(kTag, "Start", [&] {
    std::promise<void> settled;
    const std::future<void> outcome = settled.get_future();
    thread_ = std::thread(&GamepadOverlay::OverlayThreadMain, this, corner, std::move(settled));
    outcome.wait_for(kStartTimeout);
  });
  return running_;
}

void GamepadOverlay::Stop() {
  if (!thread_.joinable()) return;
  // A thread that has no window yet looks at the flag before it first waits for a message.
  stop_ = true;
  window_.Post(WM_CLOSE);
  thread_.join();
}

void GamepadOverlay::OverlayThreadMain(OverlayCorner corner, std::promise<void> settled) {
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  NoThrow(kTag, "OverlayThreadMain", [&] {
    running_ = Open(corner);
    settled.set_value();
    if (!running_) return;
    // Start does not wait for the first frame, which can take a graphics driver over a second.
    RenderOverlay();
    RunMessageLoop();
  });
  ReleaseResources();
  window_.Destroy();  // Its timer goes with it.
  running_ = false;
  if (SUCCEEDED(apartment)) CoUninitialize();
}

bool GamepadOverlay::Open(OverlayCorner corner) {
  const PixelSize screen = PrimaryScreenSize();
  layout_ = GamepadLayout(screen);
  Log(kInfo, kTag, "覆盖窗口尺寸: %dx%d, 缩放: %.2f, 边距: %d (屏幕: %dx%d)", layout_.size.width,
      layout_.size.height, layout_.scale, layout_.margin, screen.width, screen.height);

  if (!LayeredWindow::RegisterWindowClass(kClassName) ||
      !window_.Create(kClassName, L"Gamepad Overlay", layout_.size)) {
    Log(kError, kTag, "创建覆盖窗口失败");
    return false;
  }
  if (!CreateResources()) return false;

  window_.Place(layout_.Place(corner, PrimaryScreenSize()));
  window_.Show();
  SetTimer(window_.handle(), kRefreshTimer, kRefreshPeriodMs, nullptr);
  return true;
}

void GamepadOverlay::RunMessageLoop() const {
  MSG message;
  while (!stop_ && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

bool GamepadOverlay::OnMessage(UINT message, WPARAM wparam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return true;
  }
  if (message == WM_TIMER && wparam == kRefreshTimer) {
    g_display_snapshot.ReadIfNewer(last_version_, state_);
    RenderOverlay();
    return true;
  }
  return false;
}

bool GamepadOverlay::CreateResources() {
  ID2D1Factory* const factory = GetD2DFactory();
  if (!factory || FAILED(CreateRenderTarget(*factory, render_target_))) {
    Log(kError, kTag, "创建 D2D 渲染资源失败");
    return false;
  }
  geometry_ = BuildGamepadGeometry(*factory);
  if (!geometry_) Log(kError, kTag, "创建手柄几何图形失败");
  return geometry_.has_value();
}

void GamepadOverlay::ReleaseResources() {
  shown_.reset();
  geometry_.reset();
  render_target_.Reset();
}

void GamepadOverlay::RenderOverlay() {
  // The snapshot is new on every tick, even when the pad lies still.
  const Look look = {GamepadPose(state_), alpha_};
  if (!geometry_ || look == shown_) return;

  Frame frame(layout_.size);
  const DrawResult result = frame.Draw(*render_target_.Get(), [&](Canvas& canvas) {
    canvas.SetTransform(D2D1::Matrix3x2F::Scale(layout_.scale, layout_.scale) *
                        D2D1::Matrix3x2F::Translation(layout_.offset_x, layout_.offset_y));
    DrawGamepad(canvas, *geometry_, look.pose);
  });
  // After a failure the window keeps its picture, and the next refresh tries again.
  if (result == DrawResult::kDrawn) {
    frame.Fade(look.alpha);
    frame.Present(window_.handle());
    shown_ = look;
  } else if (result == DrawResult::kDeviceLost) {
    ReleaseResources();
    CreateResources();
  }
}

}  // namespace cvn
