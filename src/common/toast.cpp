#include "common/toast.h"

#include <mutex>

namespace cvn {
namespace {

std::mutex g_toast_mutex;  // Guards the pointer, and keeps its overlay alive during a call.
IToastOverlay* g_toast_overlay = nullptr;

}  // namespace

void PublishToastOverlay(IToastOverlay* overlay) {
  const std::lock_guard lock(g_toast_mutex);
  g_toast_overlay = overlay;
}

void ShowToast(std::string_view text, std::chrono::milliseconds duration) {
  const std::lock_guard lock(g_toast_mutex);
  if (g_toast_overlay) g_toast_overlay->Show(g_target_window, text, duration);
}

}  // namespace cvn
