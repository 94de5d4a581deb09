#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapping/radial_menu_view.h"
#include "overlay/radial_menu_picture.h"
#include "overlay/worker_window.h"

namespace cvn {

// The window of an open radial menu. From Create to Destroy, only that one thread may use it.
class RadialMenuOverlay : public IRadialMenuOverlay {
 public:
  RadialMenuOverlay();
  ~RadialMenuOverlay() override;

  // Create logs why it failed, and may follow a Destroy.
  bool Create();
  void Destroy();

  void Show(WindowHandle anchor, const std::vector<RadialMenuItem>& items, std::string_view title,
            float size, const std::string& position, float opacity) override;
  void UpdateSelection(int index, const std::vector<RadialMenuItem>& items) override;
  void Hide() override;
  bool IsVisible() const override { return visible_; }

 private:
  // Chooses the menu's size, and returns where its window goes.
  PixelRect LayOut(WindowHandle anchor, float ratio, const std::string& position);
  void SetSize(int size);
  void SetLabels(const std::vector<RadialMenuItem>& items);
  void Render();

  WorkerWindow window_;
  RadialMenuPicture picture_;
  float opacity_ = 0;
  bool visible_ = false;
};

}  // namespace cvn
