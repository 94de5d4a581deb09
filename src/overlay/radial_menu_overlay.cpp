/*
 * Keeps the state of an open radial menu and redraws its window when that state changes. Show
 * fills picture_, picks a size and place from the reference window, draws, and then reveals the
 * window. UpdateSelection changes the highlight of a visible menu and redraws only when the index
 * differs. Drawing itself is left to DrawRadialMenu, which Render runs on the canvas of window_.
 */
#include "overlay/radial_menu_overlay.h"

#include <optional>

#include "common/log.h"
#include "common/wide_text_win32.h"
#include "overlay/screen.h"

namespace cvn {
namespace {

constexpr char kTag[] = "RadialMenuOverlay";

constexpr WorkerWindow::Description kWindow = {
    .tag = kTag,
    .ready_line = "覆盖窗口初始化完成 (Direct2D)",
    .class_name = L"RadialMenuOverlayClass",
    .title = L"RadialMenu",
    .size = {RadialMenuLayout::kDesignSize, RadialMenuLayout::kDesignSize},
    // Only shows that text can be drawn: each picture makes formats of its own size.
    .text_style = {.size = 11},
};

// Takes the window's frame to be as thick below the client area as it is beside it.
std::optional<PixelRect> EstimateClientBounds(HWND window) {
  const std::optional<PixelRect> frame = WindowBounds(window);
  const std::optional<PixelRect> client = ClientBounds(window);
  if (!frame || !client) return std::nullopt;
  // For a frame of 816 by 639 at (100, 100) and a client area of 800 by 600, the border is 8 and
  // the result starts at (108, 131). Whatever height is left over counts as being above the client
  // area.
  const int border = (frame->width - client->width) / 2;
  return PixelRect{frame->x + border, frame->y + frame->height - border - client->height,
                   client->width, client->height};
}

}  // namespace

RadialMenuOverlay::RadialMenuOverlay() : window_(kWindow) {}

RadialMenuOverlay::~RadialMenuOverlay() { Destroy(); }

bool RadialMenuOverlay::Create() { return window_.Create(); }

void RadialMenuOverlay::Destroy() {
  window_.Destroy();
  // With this cleared, a late UpdateSelection returns without drawing.
  visible_ = false;
  Log(kDebug, kTag, "覆盖窗口已销毁");
}

void RadialMenuOverlay::Show(WindowHandle anchor, const std::vector<RadialMenuItem>& items,
                             std::string_view title, float size, const std::string& position,
                             float opacity) {
  if (!window_.handle()) return;
  picture_.title = Utf8ToWide(title);
  SetLabels(items);
  // A newly shown menu starts with no highlight, whatever was selected last time.
  picture_.selected = -1;
  opacity_ = opacity;

  // LayOut has to come before Render because it also sets the layout that the picture is drawn
  // with. It logs opacity_, which is why that is stored earlier.
  window_.Place(LayOut(anchor, size, position));
  visible_ = true;
  // Drawn before the window is shown, so that the previous menu does not appear first.
  Render();
  window_.Show();
  Log(kDebug, kTag, "覆盖窗口已显示: %d 个菜单项", static_cast<int>(items.size()));
}

void RadialMenuOverlay::UpdateSelection(int index, const std::vector<RadialMenuItem>& items) {
  if (!visible_ || index == picture_.selected) return;
  picture_.selected = index;
  // Labels are converted again only when the number of items changes; with an equal count, the
  // texts from Show stay.
  if (items.size() != picture_.labels.size()) SetLabels(items);
  Render();
}

void RadialMenuOverlay::Hide() {
  if (!window_.handle()) return;
  window_.Hide();
  visible_ = false;
  Log(kDebug, kTag, "覆盖窗口已隐藏");
}

PixelRect RadialMenuOverlay::LayOut(WindowHandle anchor, float ratio, const std::string& position) {
  const HWND reference = ReferenceWindow(anchor);
  const std::optional<PixelRect> client = EstimateClientBounds(reference);
  // A ratio means nothing without a client width, so the menu then falls back to its design size.
  const int size = client ? RadialMenuSize(client->width, ratio) : RadialMenuLayout::kDesignSize;
  SetSize(size);

  if (!client) {
    // "center" is not in the table of known words, and so gets the centred default. The menu's own
    // window picks the monitor here.
    const PixelRect bounds = PlaceRadialMenu(size, "center", WorkArea(window_.handle()));
    Log(kDebug, kTag, "无可用窗口，使用默认尺寸 %d，居中到显示器: (%d,%d)", size, bounds.x,
        bounds.y);
    return bounds;
  }
  const PixelRect bounds = PlaceRadialMenu(size, position, *client);
  Log(kDebug, kTag, "%s窗口(0x%p) 客户区: %dx%d → 覆盖尺寸: %d 位置: (%d,%d) pos=%s opacity=%.2f",
      anchor ? "目标" : "前台", static_cast<void*>(reference), client->width, client->height, size,
      bounds.x, bounds.y, position.c_str(), opacity_);
  return bounds;
}

void RadialMenuOverlay::SetSize(int size) {
  const RadialMenuLayout layout(size);
  picture_.layout = layout;
  Log(kDebug, kTag, "尺寸重算: overlay=%d, menuR=%d, innerR=%d, textR=%d, fontMain=%.1f", size,
      layout.menu_radius, layout.inner_radius, layout.text_radius, layout.font_size);
}

void RadialMenuOverlay::SetLabels(const std::vector<RadialMenuItem>& items) {
  picture_.labels.clear();
  // Keeps the order of the items, since a selected index refers to both lists.
  for (const RadialMenuItem& item : items) picture_.labels.push_back(Utf8ToWide(item.label));
}

void RadialMenuOverlay::Render() {
  // Opacity applies to the window as a whole through its alpha, on top of the alpha in the
  // picture's colours.
  window_.Render([this](Canvas& canvas) { DrawRadialMenu(canvas, picture_); },
                 RadialMenuAlpha(opacity_));
}

}  // namespace cvn
