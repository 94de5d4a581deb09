/*
 * Paints the radial menu as layers on a canvas: disc, highlighted sector, dividers, rings, centre
 * and texts. DrawRadialMenu makes a MenuPainter for a single picture, which derives its measures
 * from the layout and the number of labels and then paints once. Sectors and labels share
 * MiddleAngle, so a label sits in the middle of its sector.
 */
#include "overlay/radial_menu_picture.h"

#include <algorithm>

namespace cvn {
namespace {

constexpr Colour kDiscColour = {0.118F, 0.118F, 0.118F, 0.98F};
constexpr Colour kSelectedSectorColour = {0.235F, 0.549F, 0.863F, 0.95F};
constexpr Colour kDividerColour = {0.784F, 0.784F, 0.784F, 0.85F};
constexpr Colour kOuterRingColour = {0.784F, 0.784F, 0.784F, 1};
constexpr Colour kCentreDiscColour = {0.157F, 0.157F, 0.157F, 1};
constexpr Colour kCentreRingColour = {0.588F, 0.588F, 0.588F, 0.9F};
constexpr Colour kTitleColour = {0.9F, 0.9F, 0.9F, 0.9F};
constexpr Colour kLabelColour = {0.784F, 0.784F, 0.784F, 1};
constexpr Colour kSelectedLabelColour = {1, 1, 1, 1};

// A menu without items still shows dividers, at 45 degrees from one another.
constexpr int kSectorsOfEmptyMenu = 8;
// Angle 0 points right and angles grow clockwise, so a quarter turn back is the top.
constexpr float kStraightUp = -90;

// The more sectors there are, the less room a label has.
float LabelFontScale(int sectors) { return sectors <= 6 ? 1 : sectors <= 8 ? 0.95F : 0.85F; }
// The share is of the window's side: with 8 sectors and a side of 300, a label gets a box 84 wide.
float LabelWidthShare(int sectors) { return sectors <= 4 ? 0.35F : sectors <= 8 ? 0.28F : 0.2F; }

D2D1_RECT_F BoxAround(PathPoint centre, float width, float height) {
  return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
}

// Null on failure.
ComPtr<IDWriteTextFormat> TextFormat(const TextStyle& style) {
  ComPtr<IDWriteTextFormat> format;
  if (IDWriteFactory* factory = GetDWriteFactory()) CreateTextFormat(*factory, style, format);
  return format;
}

class MenuPainter {
 public:
  MenuPainter(Canvas& canvas, const RadialMenuPicture& menu) : canvas_(canvas), menu_(menu) {}

  void Paint() {
    // The order matters, as later shapes cover earlier ones. The dividers go over the highlight's
    // edges, and the centre disc hides the inner ends of both.
    canvas_.Fill(Circle(outer_radius_), kDiscColour);
    // Compares with items_ and not sectors_, so that the placeholder sectors of an empty menu
    // cannot be highlighted.
    if (menu_.selected >= 0 && menu_.selected < items_) PaintSelection();
    for (int sector = 0; sector < sectors_; ++sector) {
      // One line at the start of each sector is enough, because the last sector ends where the
      // first begins.
      canvas_.Line(PointOnCircle(centre_, inner_radius_, StartAngle(sector)),
                   PointOnCircle(centre_, outer_radius_, StartAngle(sector)), kDividerColour, 1);
    }
    canvas_.Stroke(Circle(outer_radius_), kOuterRingColour, 1.5F);
    canvas_.Fill(Circle(inner_radius_), kCentreDiscColour);
    canvas_.Stroke(Circle(inner_radius_), kCentreRingColour, 1);
    PaintTitle();
    PaintLabels();
  }

 private:
  D2D1_ELLIPSE Circle(float radius) const { return {{centre_.x, centre_.y}, radius, radius}; }
  float MiddleAngle(int sector) const { return kStraightUp + static_cast<float>(sector) * sweep_; }
  // Half a sector back from its middle. With 4 items the sweep is 90, so sector 0 runs from -135
  // to -45 and is centred on the top.
  float StartAngle(int sector) const { return MiddleAngle(sector) - sweep_ / 2; }

  void PaintSelection() {
    const Outline sector =
        RingSector(centre_, inner_radius_, outer_radius_, StartAngle(menu_.selected), sweep_);
    // The factory exists, since it made the canvas's target.
    canvas_.Fill(CreateGeometry(*GetD2DFactory(), sector), kSelectedSectorColour);
  }

  void PaintTitle() {
    constexpr float kMinFontSize = 8;
    const auto format = TextFormat({.size = std::max(menu_.layout.font_size * 0.9F, kMinFontSize),
                                    .weight = DWRITE_FONT_WEIGHT_MEDIUM,
                                    .wrapping = DWRITE_WORD_WRAPPING_NO_WRAP});
    // The title's box is centred in the inner disc: an inner radius of 40 gives a side of 60.
    const float side = inner_radius_ * 1.5F;
    canvas_.Text(menu_.title, format.Get(), BoxAround(centre_, side, side), kTitleColour);
  }

  void PaintLabels() {
    constexpr float kLineGap = 4;
    const float font_size = menu_.layout.font_size * LabelFontScale(sectors_);
    const auto format = TextFormat({.size = font_size});
    const float width = size_ * LabelWidthShare(sectors_);
    // The box is tall enough for two lines, as labels may wrap: a font of 11 gives a height of 30.
    const float two_lines = (font_size + kLineGap) * 2;
    for (int item = 0; item < items_; ++item) {
      // Uses the item's index as its sector, which holds because sectors_ equals items_ whenever
      // there are items.
      const PathPoint middle = PointOnCircle(centre_, text_radius_, MiddleAngle(item));
      canvas_.Text(menu_.labels[item], format.Get(), BoxAround(middle, width, two_lines),
                   item == menu_.selected ? kSelectedLabelColour : kLabelColour);
    }
  }

  Canvas& canvas_;
  // Must stay above the members below. They are initialised in order of declaration, first from
  // menu_ and then from one another: centre_ needs size_, and sweep_ needs sectors_, which needs
  // items_.
  const RadialMenuPicture& menu_;
  const float size_ = static_cast<float>(menu_.layout.size);
  const float outer_radius_ = static_cast<float>(menu_.layout.menu_radius);
  const float inner_radius_ = static_cast<float>(menu_.layout.inner_radius);
  const float text_radius_ = static_cast<float>(menu_.layout.text_radius);
  const PathPoint centre_ = {size_ / 2, size_ / 2};
  const int items_ = static_cast<int>(menu_.labels.size());
  // Not zero even for an empty menu, so the division for sweep_ is sound.
  const int sectors_ = items_ > 0 ? items_ : kSectorsOfEmptyMenu;
  const float sweep_ = 360 / static_cast<float>(sectors_);
};

}  // namespace

void DrawRadialMenu(Canvas& canvas, const RadialMenuPicture& menu) {
  MenuPainter(canvas, menu).Paint();
}

}  // namespace cvn
