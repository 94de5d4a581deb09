#include "overlay/canvas.h"

namespace cvn {

Canvas::Canvas(ID2D1RenderTarget& target) : target_(target) {
  target_.CreateSolidColorBrush(Colour{}, &brush_);
}

// The target would keep the transform for the next frame.
Canvas::~Canvas() { SetTransform(D2D1::Matrix3x2F::Identity()); }

void Canvas::SetTransform(const D2D1_MATRIX_3X2_F& transform) { target_.SetTransform(transform); }

void Canvas::Fill(const D2D1_ELLIPSE& shape, const Colour& colour) {
  if (Dip(colour)) target_.FillEllipse(shape, brush_.Get());
}

void Canvas::Fill(const D2D1_ROUNDED_RECT& shape, const Colour& colour) {
  if (Dip(colour)) target_.FillRoundedRectangle(shape, brush_.Get());
}

void Canvas::Fill(const ComPtr<ID2D1PathGeometry>& shape, const Colour& colour) {
  if (shape && Dip(colour)) target_.FillGeometry(shape.Get(), brush_.Get());
}

void Canvas::Stroke(const D2D1_ELLIPSE& shape, const Colour& colour, float width) {
  if (Dip(colour)) target_.DrawEllipse(shape, brush_.Get(), width);
}

void Canvas::Stroke(const D2D1_ROUNDED_RECT& shape, const Colour& colour, float width) {
  if (Dip(colour)) target_.DrawRoundedRectangle(shape, brush_.Get(), width);
}

void Canvas::Stroke(const ComPtr<ID2D1PathGeometry>& shape, const Colour& colour, float width) {
  if (shape && Dip(colour)) target_.DrawGeometry(shape.Get(), brush_.Get(), width);
}

void Canvas::Line(PathPoint from, PathPoint to, const Colour& colour, float width) {
  if (Dip(colour)) target_.DrawLine({from.x, from.y}, {to.x, to.y}, brush_.Get(), width);
}

void Canvas::Text(std::wstring_view text, IDWriteTextFormat* format, const D2D1_RECT_F& box,
                  const Colour& colour) {
  if (text.empty() || !format || !Dip(colour)) return;
  target_.DrawText(text.data(), static_cast<UINT32>(text.size()), format, box, brush_.Get());
}

bool Canvas::Dip(const Colour& colour) {
  if (!brush_) return false;
  brush_->SetColor(colour);
  return true;
}

}  // namespace cvn
