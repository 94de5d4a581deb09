/*
 * Shows one line of text near the top of a window and takes it away again after a set time. Show,
 * on the caller's thread, stores a request under the mutex and posts a message. The window's
 * thread answers in OnMessage, where ShowPending copies the request, fits the text to the width,
 * then places, paints and shows the window and starts a timer. When that timer fires, OnMessage
 * hides the window. Requests are not queued: one slot holds the latest.
 */
#include "overlay/toast_overlay.h"

#include <optional>
#include <utility>

#include "common/log.h"
#include "common/wide_text_win32.h"
#include "overlay/ellipsis.h"
#include "overlay/screen.h"

namespace cvn {
namespace {

constexpr char kTag[] = "ToastOverlay";

constexpr UINT kShowMessage = WM_USER + 200;
constexpr UINT_PTR kHideTimer = 1;

constexpr WorkerWindow::Description kWindow = {
    .tag = kTag,
    .ready_line = "Toast 覆盖窗口初始化完成",
    .class_name = L"ToastOverlayClass",
    .title = L"Toast",
    .size = {1, 1},
    .text_style = {.size = 28, .wrapping = DWRITE_WORD_WRAPPING_NO_WRAP},
};

constexpr int kMaxWidthPercent = 80;  // Of the client area.
constexpr int kMaxWidthWithoutWindow = 800;
constexpr float kMaxHeight = 100;

constexpr float kCornerRadius = 12;
constexpr Colour kBackgroundColour = {0.1F, 0.1F, 0.1F, 180 / 255.0F};
constexpr Colour kTextColour = {1, 1, 1, 1};

struct MeasuredText {
  std::wstring text;
  float width;
  float height;
};

std::optional<MeasuredText> Measure(std::wstring_view text, IDWriteTextFormat& format,
                                    float max_width) {
  ComPtr<IDWriteTextLayout> layout;
  DWRITE_TEXT_METRICS metrics;
  // The factory exists, since it made the format.
  if (FAILED(GetDWriteFactory()->CreateTextLayout(text.data(), static_cast<UINT32>(text.size()),
                                                  &format, max_width, kMaxHeight, &layout)) ||
      FAILED(layout->GetMetrics(&metrics))) {
    return std::nullopt;
  }
  return MeasuredText{std::wstring(text), metrics.widthIncludingTrailingWhitespace, metrics.height};
}

// Shortens a text that is too wide, unless no part of it would fit either.
std::optional<MeasuredText> Fit(std::wstring_view text, IDWriteTextFormat& format,
                                float max_width) {
  std::optional<MeasuredText> whole = Measure(text, format, max_width);
  // A width within one unit of the limit already counts as too wide. With a limit of 800, a text
  // of 799.5 goes on to be shortened, while a shortened candidate of 799.5 is accepted.
  if (!whole || whole->width < max_width - 1) return whole;
  const auto shortened = ShortenWithEllipsis(text, [&](std::wstring_view candidate) {
    const std::optional<MeasuredText> measured = Measure(candidate, format, max_width);
    return measured && measured->width < max_width;
  });
  return shortened ? Measure(*shortened, format, max_width) : whole;
}

}  // namespace

ToastOverlay::ToastOverlay()
    : window_(kWindow, [this](UINT message, WPARAM wparam) { return OnMessage(message, wparam); }) {
}

ToastOverlay::~ToastOverlay() { Destroy(); }

bool ToastOverlay::Create() { return window_.Create(); }

void ToastOverlay::Destroy() {
  window_.Destroy();  // Its timer goes with it.
  Log(kDebug, kTag, "Toast 覆盖窗口已销毁");
}

void ToastOverlay::Show(WindowHandle anchor, std::string_view text,
                        std::chrono::milliseconds duration) {
  if (!window_.handle()) return;
  Request request = {anchor, Utf8ToWide(text), static_cast<UINT>(duration.count())};
  {
    const std::lock_guard lock(mutex_);
    // Two calls before the window's thread wakes leave one request, the later one. Both posted
    // messages then show it, and the second restarts its time.
    pending_ = std::move(request);
  }
  // Posted after the request is stored, or the handler could run first and show the previous text.
  window_.Post(kShowMessage);
}

bool ToastOverlay::OnMessage(UINT message, WPARAM wparam) {
  if (message == kShowMessage) {
    ShowPending();
    return true;
  }
  if (message == WM_TIMER && wparam == kHideTimer) {
    // A Windows timer repeats until it is killed, and this one should fire once per toast.
    KillTimer(window_.handle(), kHideTimer);
    window_.Hide();
    Log(kDebug, kTag, "Toast 自动隐藏");
    return true;
  }
  return false;
}

void ToastOverlay::ShowPending() {
  if (!window_.CanRender() || !window_.text_format()) return;
  // A copy, so that the lock is released before the slow layout and drawing, and a Show meanwhile
  // does not wait for them.
  const Request request = [this] {
    const std::lock_guard lock(mutex_);
    return pending_;
  }();
  if (request.text.empty()) return;

  const std::optional<PixelRect> client = ClientBounds(ReferenceWindow(request.anchor));
  // Integer arithmetic, rounded down: a client area 1366 wide gives 1366 * 80 / 100 = 1092.
  const int max_width = client ? client->width * kMaxWidthPercent / 100 : kMaxWidthWithoutWindow;
  const std::optional<MeasuredText> shown =
      Fit(request.text, *window_.text_format(), static_cast<float>(max_width));
  if (!shown) return;
  // Without a client area to sit in, the toast goes into the work area found for its own window.
  const PixelRect bounds =
      PlaceToast(shown->width, shown->height, client ? *client : WorkArea(window_.handle()));

  KillTimer(window_.handle(), kHideTimer);  // An earlier toast's time may be up already.
  // Place comes before Render, because WorkerWindow::Render takes the picture's size from the
  // window's current bounds. Show comes last, so that a hidden window does not reappear with the
  // previous text.
  window_.Place(bounds);
  Render(shown->text, bounds.size());
  window_.Show();
  SetTimer(window_.handle(), kHideTimer, request.duration_ms, nullptr);
  // Spares the conversion back to UTF-8 when the line would not be written.
  if (IsLogged(kDebug)) {
    Log(kDebug, kTag, "显示 Toast: \"%s\" (%dx%d) 持续 %dms", WideToUtf8(shown->text).c_str(),
        bounds.width, bounds.height, static_cast<int>(request.duration_ms));
  }
}

void ToastOverlay::Render(std::wstring_view text, PixelSize size) {
  const auto width = static_cast<float>(size.width);
  const auto height = static_cast<float>(size.height);
  window_.Render([&](Canvas& canvas) {
    canvas.Fill(D2D1_ROUNDED_RECT{{0, 0, width, height}, kCornerRadius, kCornerRadius},
                kBackgroundColour);
    canvas.Text(text, window_.text_format(),
                {kToastPaddingX, kToastPaddingY, width - kToastPaddingX, height - kToastPaddingY},
                kTextColour);
  });
}

}  // namespace cvn
