#include "overlay/direct2d_spy.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>

#include "overlay/factories.h"

namespace cvn::test {
namespace {

// One method of a COM class, for all of its objects.
template <typename Function>
class Patch {
 public:
  void Apply(void* object, std::size_t index, Function* replacement) {
    slot_ = *static_cast<Function***>(object) + index;
    original = *slot_;
    Write(replacement);
  }
  void Revert() { Write(original); }

  Function* original = nullptr;

 private:
  void Write(Function* function) {
    DWORD protection;
    VirtualProtect(slot_, sizeof *slot_, PAGE_EXECUTE_READWRITE, &protection);
    *slot_ = function;
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
  }

  Function** slot_ = nullptr;
};

std::atomic<int> g_frames;
std::atomic<int> g_targets_made;
std::atomic<HRESULT> g_next_failure;
std::atomic<bool> g_refuse_targets;

constexpr std::size_t kEndDrawSlot = 49;
Patch<HRESULT(void*, D2D1_TAG*, D2D1_TAG*)> g_end_draw;

HRESULT EndDraw(void* target, D2D1_TAG* tag1, D2D1_TAG* tag2) {
  const HRESULT result = g_end_draw.original(target, tag1, tag2);
  const HRESULT failure = g_next_failure.exchange(S_OK);
  ++g_frames;
  return FAILED(failure) ? failure : result;
}

constexpr std::size_t kCreateDCRenderTargetSlot = 16;
Patch<HRESULT(void*, const void*, void**)> g_create_target;

HRESULT CreateDCRenderTarget(void* factory, const void* properties, void** target) {
  if (g_refuse_targets) return E_OUTOFMEMORY;
  ++g_targets_made;
  return g_create_target.original(factory, properties, target);
}

}  // namespace

Direct2DSpy::Direct2DSpy() {
  ID2D1Factory* const factory = GetD2DFactory();
  ComPtr<ID2D1DCRenderTarget> target;
  if (!factory || FAILED(CreateRenderTarget(*factory, target))) {
    throw std::runtime_error("Direct2D does not work here");
  }
  g_frames = 0;
  g_targets_made = 0;
  g_next_failure = S_OK;
  g_refuse_targets = false;
  g_end_draw.Apply(target.Get(), kEndDrawSlot, EndDraw);
  g_create_target.Apply(factory, kCreateDCRenderTargetSlot, CreateDCRenderTarget);
}

Direct2DSpy::~Direct2DSpy() {
  g_end_draw.Revert();
  g_create_target.Revert();
}

int Direct2DSpy::frames() const { return g_frames; }
int Direct2DSpy::targets_made() const { return g_targets_made; }
void Direct2DSpy::FailNextFrame(HRESULT result) { g_next_failure = result; }
void Direct2DSpy::RefuseTargets(bool refuse) { g_refuse_targets = refuse; }

}  // namespace cvn::test
