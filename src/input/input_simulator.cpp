#include "input/input_simulator.h"

#include <algorithm>
#include <string>

#include "common/log.h"
#include "common/scoped_timer.h"
#include "common/string_utils.h"
#include "config/mouse_buttons.h"

namespace cvn {
namespace {

constexpr char kTag[] = "InputSimulator";
constexpr int kMovesPerLogLine = 60;

// Page Up, Page Down, End, Home and the four arrows lie between these two.
constexpr std::uint16_t kVkPageUp = 0x21;
constexpr std::uint16_t kVkDown = 0x28;
constexpr std::uint16_t kVkInsert = 0x2D;
constexpr std::uint16_t kVkDelete = 0x2E;
constexpr std::uint16_t kVkRightControl = 0xA3;
constexpr std::uint16_t kVkRightAlt = 0xA5;

enum class InputBackendMode { kAuto, kSendInput, kInjection };

InputBackendMode ParseBackendMode(std::string_view setting) {
  const std::string word = StringUtils::ToLower(setting);
  if (word == "sendinput") return InputBackendMode::kSendInput;
  if (word == "injection") return InputBackendMode::kInjection;
  if (word != "auto") {
    Log(kWarn, kTag, "未知的 CVN_INPUT_BACKEND 值: \"%s\"，回退 kAuto",
        std::string(setting).c_str());
  }
  return InputBackendMode::kAuto;
}

std::unique_ptr<IInputBackend> CreateBackend(IDesktop& desktop, InputBackendMode mode) {
  if (mode == InputBackendMode::kSendInput) {
    Log(kInfo, kTag, "输入后端: SendInput（强制）");
    return desktop.CreateSendInputBackend();
  }

  const bool forced = mode == InputBackendMode::kInjection;
  if (auto injection = desktop.CreateInjectionBackend()) {
    Log(kInfo, kTag,
        forced ? "输入后端: WinRT Injection（强制）" : "输入后端: WinRT Injection（自动选择）");
    return injection;
  }
  if (forced) {
    Log(kWarn, kTag, "WinRT Injection 不可用，回退到 SendInput");
  } else {
    Log(kInfo, kTag, "输入后端: SendInput（WinRT 不可用，自动回退）");
  }
  return desktop.CreateSendInputBackend();
}

template <typename T>
void AppendOnce(std::vector<T>& values, T value) {
  if (std::ranges::find(values, value) == values.end()) values.push_back(value);
}

}  // namespace

void InputSimulator::Initialize() { Initialize(CVN_INPUT_BACKEND); }

void InputSimulator::Initialize(std::string_view backend_setting) {
  const ScopedTimer timer("InputSimulator::Initialize");
  const InputBackendMode mode = ParseBackendMode(backend_setting);
  fallback_ = desktop_.CreateSendInputBackend();
  primary_ = CreateBackend(desktop_, mode);
  if (batching_) primary_->BeginBatch();
}

const char* InputSimulator::BackendName() const { return primary_ ? primary_->GetName() : "None"; }

void InputSimulator::EnableBatching() {
  batching_ = true;
  if (primary_) primary_->BeginBatch();
}

void InputSimulator::Flush() {
  if (!primary_) return;
  primary_->FlushBatch();
  if (batching_) primary_->BeginBatch();
}

void InputSimulator::KeyDown(std::uint16_t vk) {
  if (!primary_ || vk == 0) return;
  primary_->KeyDown(vk, desktop_.ScanCodeOf(vk), IsExtendedKey(vk));
  AppendOnce(held_keys_, vk);
}

void InputSimulator::KeyUp(std::uint16_t vk) {
  if (!primary_ || vk == 0) return;
  primary_->KeyUp(vk, desktop_.ScanCodeOf(vk), IsExtendedKey(vk));
  std::erase(held_keys_, vk);
}

void InputSimulator::MouseButtonDown(std::uint32_t down_flag) {
  if (!primary_) return;
  Log(kDebug, kTag, "MouseButtonDown flag=0x%04X", down_flag);
  primary_->MouseButtonDown(down_flag);
  AppendOnce(held_buttons_, down_flag);
}

void InputSimulator::MouseButtonUp(std::uint32_t up_flag) {
  if (!primary_) return;
  Log(kDebug, kTag, "MouseButtonUp flag=0x%04X", up_flag);
  primary_->MouseButtonUp(up_flag);
  std::erase(held_buttons_, MouseDownFlagFor(up_flag));
}

void InputSimulator::MouseMove(std::int32_t dx, std::int32_t dy) {
  if (!primary_) return;
  if (++moves_since_logged_ == kMovesPerLogLine) {
    moves_since_logged_ = 0;
    Log(kDebug, kTag, "MouseMove dx=%d, dy=%d (backend=%s)", dx, dy, BackendName());
  }
  primary_->MouseMove(dx, dy);
}

void InputSimulator::MouseMoveAbsolute(std::int32_t x, std::int32_t y) {
  if (!primary_) return;
  Log(kDebug, kTag, "MouseMoveAbsolute abs_x=%d, abs_y=%d (backend=%s)", x, y, BackendName());
  primary_->MouseMoveAbsolute(x, y);
}

void InputSimulator::MouseWheel(std::int32_t amount, bool horizontal) {
  if (primary_ && amount != 0) primary_->MouseWheel(amount, horizontal);
}

void InputSimulator::ReleaseHeldExcept(const std::set<std::uint16_t>& keep_keys,
                                       const std::set<std::uint32_t>& keep_buttons) {
  // A press still waiting in the batch would otherwise arrive after its release, and stay down.
  Flush();

  for (const std::uint16_t vk : held_keys_) {
    if (!keep_keys.contains(vk)) fallback_->KeyUp(vk, desktop_.ScanCodeOf(vk), IsExtendedKey(vk));
  }
  std::erase_if(held_keys_, [&](std::uint16_t vk) { return !keep_keys.contains(vk); });

  for (const std::uint32_t down_flag : held_buttons_) {
    const std::uint32_t up_flag = MouseUpFlagFor(down_flag);
    if (up_flag != 0 && !keep_buttons.contains(down_flag)) fallback_->MouseButtonUp(up_flag);
  }
  std::erase_if(held_buttons_, [&](std::uint32_t flag) { return !keep_buttons.contains(flag); });
}

bool InputSimulator::IsExtendedKey(std::uint16_t vk) {
  return (vk >= kVkPageUp && vk <= kVkDown) || vk == kVkInsert || vk == kVkDelete ||
         vk == kVkRightControl || vk == kVkRightAlt;
}

}  // namespace cvn
