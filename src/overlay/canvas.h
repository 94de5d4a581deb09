#pragma once

#include <string_view>

#include "overlay/factories.h"

namespace cvn {

// Red, green, blue and alpha, from 0 to 1.
using Colour = D2D1_COLOR_F;

// Draws in plain colours, for the length of one frame. Whatever lacks a brush, a geometry or a text
// format, because that could not be made, is left out.
class Canvas {
 public:
  explicit Canvas(ID2D1RenderTarget& target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  void SetTransform(const D2D1_MATRIX_3X2_F& transform);

  void Fill(const D2D1_ELLIPSE& shape, const Colour& colour);
  void Fill(const D2D1_ROUNDED_RECT& shape, const Colour& colour);
  void Fill(const ComPtr<ID2D1PathGeometry>& shape, const Colour& colour);

  void Stroke(const D2D1_ELLIPSE& shape, const Colour& colour, float width);
  void Stroke(const D2D1_ROUNDED_RECT& shape, const Colour& colour, float width);
  void Stroke(const ComPtr<ID2D1PathGeometry>& shape, const Colour& colour, float width);

  void Line(PathPoint from, PathPoint to, const Colour& colour, float width);
  void Text(std::wstring_view text, IDWriteTextFormat* format, const D2D1_RECT_F& box,
            const Colour& colour);

 private:
  // False when there is no brush to take the colour.
  bool Dip(const Colour& colour);

  ID2D1RenderTarget& target_;
  ComPtr<ID2D1SolidColorBrush> brush_;
};

}  // namespace cvn
