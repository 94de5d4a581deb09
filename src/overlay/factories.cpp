#include "overlay/factories.h"

namespace cvn {
namespace {

D2D1_POINT_2F ToD2D(PathPoint point) { return {point.x, point.y}; }

void AddFigure(ID2D1GeometrySink& sink, const PathFigure& figure) {
  sink.BeginFigure(ToD2D(figure.start), D2D1_FIGURE_BEGIN_FILLED);
  for (const auto& [end, controls] : figure.segments) {
    if (controls) {
      sink.AddBezier({ToD2D(controls->first), ToD2D(controls->second), ToD2D(end)});
    } else {
      sink.AddLine(ToD2D(end));
    }
  }
  sink.EndFigure(figure.closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
}

}  // namespace

// The factories are never released: at process exit, a killed thread may hold their locks.

ID2D1Factory* GetD2DFactory() {
  static ID2D1Factory* const factory = [] {
    ID2D1Factory* made = nullptr;
    const D2D1_FACTORY_OPTIONS options = {D2D1_DEBUG_LEVEL_NONE};
    const HRESULT result = D2D1CreateFactory(D2D1_FACTORY_TYPE_MULTI_THREADED, options, &made);
    return SUCCEEDED(result) ? made : nullptr;
  }();
  return factory;
}

IDWriteFactory* GetDWriteFactory() {
  static IDWriteFactory* const factory = [] {
    IUnknown* made = nullptr;
    const HRESULT result =
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), &made);
    return SUCCEEDED(result) ? static_cast<IDWriteFactory*>(made) : nullptr;
  }();
  return factory;
}

HRESULT CreateRenderTarget(ID2D1Factory& factory, ComPtr<ID2D1DCRenderTarget>& target) {
  const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
      D2D1_RENDER_TARGET_TYPE_DEFAULT,
      D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
  const std::lock_guard lock(g_device_mutex);
  return factory.CreateDCRenderTarget(&properties, &target);
}

ComPtr<ID2D1PathGeometry> CreateGeometry(ID2D1Factory& factory, const Outline& outline) {
  ComPtr<ID2D1PathGeometry> geometry;
  ComPtr<ID2D1GeometrySink> sink;
  if (FAILED(factory.CreatePathGeometry(&geometry)) || FAILED(geometry->Open(&sink))) return {};
  sink->SetFillMode(D2D1_FILL_MODE_WINDING);
  // Where two lines meet without a bend, Wine would stroke a long spike.
  for (const PathFigure& figure : outline) AddFigure(*sink.Get(), MergeStraightRuns(figure));
  if (FAILED(sink->Close())) return {};
  return geometry;
}

HRESULT CreateTextFormat(IDWriteFactory& factory, const TextStyle& style,
                         ComPtr<IDWriteTextFormat>& format) {
  const HRESULT result =
      factory.CreateTextFormat(L"Microsoft YaHei", nullptr, style.weight, DWRITE_FONT_STYLE_NORMAL,
                               DWRITE_FONT_STRETCH_NORMAL, style.size, L"zh-cn", &format);
  if (FAILED(result)) return result;
  format->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER);
  format->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
  format->SetWordWrapping(style.wrapping);
  return result;
}

}  // namespace cvn
