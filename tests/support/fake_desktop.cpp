#include "support/fake_desktop.h"

#include <algorithm>
#include <utility>

#include "config/key_utils.h"
#include "config/mouse_buttons.h"

namespace cvn::test {
namespace {

std::string ButtonEvent(std::uint32_t flags) {
  for (const MouseButton& button : kMouseButtons) {
    if (flags == button.down_flag) return std::string("+") + button.name;
    if (flags == button.up_flag) return std::string("-") + button.name;
  }
  return "flags(" + std::to_string(flags) + ")";
}

std::string MoveEvent(const char* word, std::int32_t x, std::int32_t y) {
  return word + ("(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

}  // namespace

class FakeDesktop::Backend final : public IInputBackend {
 public:
  Backend(FakeDesktop& desktop, bool injects) : desktop_(desktop), injects_(injects) {}

  void KeyDown(std::uint16_t vk, std::uint16_t, bool) override {
    Send('+' + KeyUtils::KeyNameFromVk(vk));
  }
  void KeyUp(std::uint16_t vk, std::uint16_t, bool) override {
    Send('-' + KeyUtils::KeyNameFromVk(vk));
  }
  void MouseButtonDown(std::uint32_t flags) override { Send(ButtonEvent(flags)); }
  void MouseButtonUp(std::uint32_t flags) override { Send(ButtonEvent(flags)); }
  void MouseMove(std::int32_t dx, std::int32_t dy) override { Send(MoveEvent("moveby", dx, dy)); }
  void MouseMoveAbsolute(std::int32_t x, std::int32_t y) override {
    Send(MoveEvent("moveto", x, y));
  }
  void MouseWheel(std::int32_t amount, bool horizontal) override {
    Send((horizontal ? "hwheel(" : "wheel(") + std::to_string(amount) + ")");
  }

  const char* GetName() const override { return injects_ ? "WinRT Injection" : "SendInput"; }

  void BeginBatch() override { batching_ = !injects_; }
  void FlushBatch() override {
    for (const std::string& event : batch_) desktop_.Receive(event, injects_);
    batch_.clear();
    batching_ = false;
  }

 private:
  void Send(std::string event) {
    batch_.push_back(std::move(event));
    if (!batching_) FlushBatch();
  }

  FakeDesktop& desktop_;
  const bool injects_;
  bool batching_ = false;
  std::vector<std::string> batch_;
};

std::string FakeDesktop::TakeInput() { return std::exchange(input_, {}); }

std::string FakeDesktop::KeysDown() const {
  std::string names;
  for (const std::string& name : down_) names += (names.empty() ? "" : " ") + name;
  return names;
}

std::unique_ptr<IInputBackend> FakeDesktop::CreateSendInputBackend() {
  return std::make_unique<Backend>(*this, /*injects=*/false);
}

std::unique_ptr<IInputBackend> FakeDesktop::CreateInjectionBackend() {
  return has_injection_service ? std::make_unique<Backend>(*this, /*injects=*/true) : nullptr;
}

std::optional<Point> FakeDesktop::ToScreen(WindowHandle, Point client_point) const {
  if (!client_origin) return std::nullopt;
  // Wraps around, as the system's sum does.
  const auto add = [](std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a + b);
  };
  return Point{add(client_origin->x, client_point.x), add(client_origin->y, client_point.y)};
}

void FakeDesktop::Receive(const std::string& event, bool injected) {
  if (!input_.empty()) input_ += ' ';
  if (injected) input_ += "injected:";
  input_ += event;

  const std::string name = event.substr(1);
  if (event.front() == '-') std::erase(down_, name);
  if (event.front() == '+' && std::ranges::count(down_, name) == 0) down_.push_back(name);
}

}  // namespace cvn::test
