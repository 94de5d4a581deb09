/*
 * Keeps a window class, a layered window and the Direct2D and DirectWrite objects for drawing on
 * it as one unit. Create builds them in that order, and Destroy takes them down in reverse. In
 * between, Render paints a frame and presents it, and replaces the drawing objects itself when the
 * device is lost.
 */
#include "overlay/worker_window.h"

#include <utility>

#include "common/log.h"
#include "common/module_win32.h"
#include "overlay/screen.h"

namespace cvn {

WorkerWindow::WorkerWindow(const Description& description, MessageHandler handler)
    : LayeredWindow(description.tag, std::move(handler)), description_(description) {}

bool WorkerWindow::Create() {
  if (handle()) return true;
  const char* const tag = description_.tag;
  if (!RegisterWindowClass(description_.class_name)) {
    Log(kError, tag, "注册窗口类失败: error=%lu", GetLastError());
    return false;
  }
  // Set before the window is made, so that Destroy unregisters the class even if a later step
  // fails.
  class_registered_ = true;
  if (!LayeredWindow::Create(description_.class_name, description_.title, description_.size)) {
    Log(kError, tag, "创建覆盖窗口失败: error=%lu", GetLastError());
    return false;
  }
  if (!CreateResources()) {
    Log(kError, tag, "创建 D2D 渲染资源失败");
    LayeredWindow::Destroy();
    return false;
  }
  Log(kInfo, tag, "%s", description_.ready_line);
  return true;
}

void WorkerWindow::Destroy() {
  ReleaseResources();
  LayeredWindow::Destroy();
  // Windows refuses to unregister a class that still has a window, so the window goes first. The
  // exchange makes a second Destroy skip this.
  if (std::exchange(class_registered_, false)) {
    UnregisterClassW(description_.class_name, ModuleInstance());
  }
}

void WorkerWindow::Render(const Painter& paint, std::uint8_t alpha) {
  if (!CanRender()) return;
  Frame frame(WindowBounds(handle()).value_or(PixelRect{}).size());
  const DrawResult result = frame.Draw(*render_target_.Get(), paint);
  // Nothing was drawn, so what the window shows now stays.
  if (result == DrawResult::kNotBegun) return;
  if (result == DrawResult::kDeviceLost) {
    // The new objects serve the next Render; this picture is not painted again. If they cannot be
    // made, CanRender turns false.
    ReleaseResources();
    CreateResources();
  }
  // Even after a failure: an empty picture is better than the previous message or menu.
  frame.Present(handle(), alpha);
}

bool WorkerWindow::CreateResources() {
  ID2D1Factory* const d2d = GetD2DFactory();
  if (!d2d) return false;
  if (const HRESULT result = CreateRenderTarget(*d2d, render_target_); FAILED(result)) {
    Log(kError, description_.tag, "创建 DCRenderTarget 失败: hr=0x%08X", static_cast<UINT>(result));
    return false;
  }
  IDWriteFactory* const dwrite = GetDWriteFactory();
  if (!dwrite) return false;
  if (const HRESULT result = CreateTextFormat(*dwrite, description_.text_style, text_format_);
      FAILED(result)) {
    Log(kError, description_.tag, "创建 TextFormat 失败: hr=0x%08X", static_cast<UINT>(result));
    return false;
  }
  return true;
}

void WorkerWindow::ReleaseResources() {
  text_format_.Reset();
  render_target_.Reset();
}

}  // namespace cvn
