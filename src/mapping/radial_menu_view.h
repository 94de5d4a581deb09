#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "common/target_window.h"
#include "config/action.h"

namespace cvn {

struct RadialMenuItem {
  std::string label;  // UTF-8; may be two lines.
  Action action;
};

// The window that shows an open radial menu. Only the mapping worker, which owns it, may call it.
class IRadialMenuOverlay {
 public:
  virtual ~IRadialMenuOverlay() = default;

  // Item 0 is centred on straight up and the others follow clockwise. `size` is a fraction of the
  // anchor's client width, and an `opacity` of 0 is opaque.
  virtual void Show(WindowHandle anchor, const std::vector<RadialMenuItem>& items,
                    std::string_view title, float size, const std::string& position,
                    float opacity) = 0;
  // An index of -1 highlights nothing.
  virtual void UpdateSelection(int index, const std::vector<RadialMenuItem>& items) = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
};

// Published by the mapping worker while the window exists; null otherwise.
inline std::atomic<IRadialMenuOverlay*> g_radial_menu_overlay = nullptr;

}  // namespace cvn
