#pragma once

#include <string>
#include <vector>

#include "overlay/canvas.h"
#include "overlay/layout.h"

namespace cvn {

struct RadialMenuPicture {
  RadialMenuLayout layout;
  std::wstring title;
  std::vector<std::wstring> labels;  // One for each sector, clockwise from the top.
  int selected = -1;                 // Any index without a label highlights nothing.
};

void DrawRadialMenu(Canvas& canvas, const RadialMenuPicture& menu);

}  // namespace cvn
