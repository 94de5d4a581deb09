/*
 * Translates between the names in a mapping file and the codes that Windows and the gamepad code
 * use. Names are looked up in constant tables through Find, apart from letters, digits and
 * function keys, whose codes are computed. The name decides the kind of input: ParseKeyName gives
 * 0 for a mouse button or a wheel, and callers ask the matching Is... function to tell those from
 * an unknown name. Nothing here keeps state between calls.
 */
#include "config/key_utils.h"

#include <cstdio>
#include <iterator>

#include "common/gamepad_state.h"
#include "common/log.h"
#include "common/string_utils.h"
#include "config/action.h"
#include "config/mouse_buttons.h"

namespace cvn::KeyUtils {
namespace {

constexpr char kTag[] = "KeyUtils";

// The codes of F1 to F12 are contiguous, 0x70 to 0x7B, which lets both directions use plain
// arithmetic.
constexpr std::uint16_t kVkF1 = 0x70;
constexpr int kFunctionKeyCount = 12;

struct Key {
  std::string_view name;
  std::uint16_t vk;
};

struct Wheel {
  std::string_view name;
  std::int32_t delta;
  bool horizontal;
};

struct Button {
  std::string_view name;
  std::uint32_t mask;
};

// Of two names for one key, the first is the one displayed.
constexpr Key kKeys[] = {
    {"Space", 0x20},     {"Enter", 0x0D},    {"Escape", 0x1B}, {"Esc", 0x1B},   {"Tab", 0x09},
    {"Backspace", 0x08}, {"LShift", 0xA0},   {"RShift", 0xA1}, {"LCtrl", 0xA2}, {"RCtrl", 0xA3},
    {"LAlt", 0xA4},      {"RAlt", 0xA5},     {"Up", 0x26},     {"Down", 0x28},  {"Left", 0x25},
    {"Right", 0x27},     {"Insert", 0x2D},   {"Delete", 0x2E}, {"Home", 0x24},  {"End", 0x23},
    {"PageUp", 0x21},    {"PageDown", 0x22},
};

// Signs follow the Windows convention: positive is up on the vertical wheel and right on the
// horizontal one.
constexpr Wheel kWheels[] = {
    {"WheelUp", kWheelNotch, false},
    {"WheelDown", -kWheelNotch, false},
    {"WheelLeft", -kWheelNotch, true},
    {"WheelRight", kWheelNotch, true},
};

// Kept apart from `kKeys` because names overlap: "Home" is a keyboard key there and a gamepad
// button here.
constexpr Button kButtons[] = {
    {"South", GamepadButton::South},
    {"East", GamepadButton::East},
    {"West", GamepadButton::West},
    {"North", GamepadButton::North},
    {"LB", GamepadButton::LB},
    {"RB", GamepadButton::RB},
    {"LT", GamepadButton::LT},
    {"RT", GamepadButton::RT},
    {"L3", GamepadButton::L3},
    {"R3", GamepadButton::R3},
    {"Start", GamepadButton::Start},
    {"Back", GamepadButton::Back},
    {"DPadUp", GamepadButton::DPadUp},
    {"DPadDown", GamepadButton::DPadDown},
    {"DPadLeft", GamepadButton::DPadLeft},
    {"DPadRight", GamepadButton::DPadRight},
    {"Home", GamepadButton::Home},
    {"Capture", GamepadButton::Capture},
};

// The table's row of that name, or null.
template <typename Table>
auto Find(const Table& table, std::string_view name) -> decltype(std::data(table)) {
  // Trimming here lets the public functions pass on a name as it was written.
  name = StringUtils::Trim(name);
  for (const auto& row : table) {
    if (StringUtils::EqualsIgnoreCase(row.name, name)) return &row;
  }
  return nullptr;
}

// The virtual-key code of a capital or a digit is the character itself.
bool IsCharacterKey(int vk) { return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'); }

std::uint16_t CharacterKey(std::string_view key) {
  if (key.size() != 1) return 0;
  // Letters are folded to capitals first, since the codes match capitals: 'q' becomes 'Q', 0x51.
  // Punctuation fails the range test and gives 0.
  const int vk = key[0] >= 'a' && key[0] <= 'z' ? key[0] - 'a' + 'A' : key[0];
  return IsCharacterKey(vk) ? static_cast<std::uint16_t>(vk) : 0;
}

// The number is read leniently: "F05" and "F5x" are both F5.
std::uint16_t FunctionKey(std::string_view key) {
  const auto digits = StringUtils::AfterPrefix(key, "f");
  // The length limit turns away longer names that begin with F. A bare "F" does not get this far
  // from ParseKeyName, which has already taken it as a letter.
  if (!digits || key.size() > 3) return 0;
  const std::int32_t number = StringUtils::LeadingInteger(*digits);
  if (number < 1 || number > kFunctionKeyCount) return 0;
  // For "F12" this is 0x70 + 12 - 1 = 0x7B. "F13" fails the range test above and ends up as an
  // unknown name.
  return static_cast<std::uint16_t>(kVkF1 + number - 1);
}

}  // namespace

std::uint16_t ParseKeyName(std::string_view name) {
  const std::string_view key = StringUtils::Trim(name);
  // An empty name and "none" are valid ways to leave something unmapped, so they return before the
  // warning.
  if (key.empty() || StringUtils::EqualsIgnoreCase(key, "none")) return 0;
  if (const std::uint16_t vk = CharacterKey(key)) return vk;
  if (const std::uint16_t vk = FunctionKey(key)) return vk;
  if (const Key* row = Find(kKeys, key)) return row->vk;
  // Mouse buttons and wheels have no key code here but are known names. Without this test, a
  // caller that tries the key lookup first would log a warning for a valid name.
  if (!IsMouseButtonName(key) && !IsWheelName(key)) {
    Log(kWarn, kTag, "未识别的按键名称 \"%s\"，将不映射", std::string(name).c_str());
  }
  return 0;
}

// Tests the computed ranges before the table, mirroring ParseKeyName. Aliases come back in one
// spelling: "Esc" parses to 0x1B, which is displayed as "Escape".
std::string KeyNameFromVk(std::uint16_t vk) {
  if (vk == 0) return "None";
  if (vk >= kVkF1 && vk < kVkF1 + kFunctionKeyCount) return 'F' + std::to_string(vk - kVkF1 + 1);
  if (IsCharacterKey(vk)) return {static_cast<char>(vk)};
  for (const Key& key : kKeys) {
    if (key.vk == vk) return std::string(key.name);
  }
  // The sample text sizes the buffer, terminator included. A 16-bit code has at most four hex
  // digits, so it fits.
  char text[sizeof "VK(0xFFFF)"];
  std::snprintf(text, sizeof text, "VK(0x%04X)", vk);
  return text;
}

bool IsMouseButtonName(std::string_view name) { return Find(kMouseButtons, name) != nullptr; }

std::uint32_t MouseButtonDownFlag(std::string_view name) {
  const MouseButton* button = Find(kMouseButtons, name);
  return button ? button->down_flag : 0;
}

std::uint32_t MouseButtonUpFlag(std::string_view name) {
  return MouseUpFlagFor(MouseButtonDownFlag(name));
}

bool IsWheelName(std::string_view name) { return Find(kWheels, name) != nullptr; }

std::int32_t WheelDelta(std::string_view name) {
  const Wheel* wheel = Find(kWheels, name);
  return wheel ? wheel->delta : 0;
}

bool IsHorizontalWheel(std::string_view name) {
  const Wheel* wheel = Find(kWheels, name);
  return wheel && wheel->horizontal;
}

std::uint32_t ParseGamepadButton(std::string_view name) {
  if (const Button* button = Find(kButtons, name)) return button->mask;
  Log(kWarn, kTag, "未识别的手柄按键名称 \"%s\"", std::string(name).c_str());
  return 0;
}

std::string GamepadButtonName(std::uint32_t mask) {
  // The mask is compared as a whole, so the combined bits of two buttons are not split into names
  // but end in the "Unknown" text.
  for (const Button& button : kButtons) {
    if (button.mask == mask) return std::string(button.name);
  }
  // Sized for eight digits because %04X sets a minimum width, not a maximum: 0x12345678 prints in
  // full.
  char text[sizeof "Unknown(0xFFFFFFFF)"];
  std::snprintf(text, sizeof text, "Unknown(0x%04X)", mask);
  return text;
}

}  // namespace cvn::KeyUtils
