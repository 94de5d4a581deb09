#include "config/action_parser.h"

#include <string>

#include "common/string_utils.h"
#include "config/config_log.h"
#include "config/key_utils.h"

namespace cvn {
namespace {

using config::kTag;
using StringUtils::AfterPrefix;
using StringUtils::EqualsIgnoreCase;

// An action text less its leading "mouse_move:" and "mouse_move_click:". The last of them says what
// to do at a preset position; in front of any other action they mean nothing.
struct BareAction {
  std::string_view text;
  ActionType move_type = ActionType::MouseMove;
};

BareAction StripMovePrefixes(std::string_view text) {
  BareAction bare{StringUtils::Trim(text)};
  while (true) {
    if (const auto rest = AfterPrefix(bare.text, "mouse_move_click:"); rest && !rest->empty()) {
      bare = {*rest, ActionType::MouseMoveClick};
    } else if (const auto rest = AfterPrefix(bare.text, "mouse_move:"); rest && !rest->empty()) {
      bare = {*rest, ActionType::MouseMove};
    } else {
      return bare;
    }
  }
}

Action ParseMacroReference(std::string_view id, const MacroTable& macros) {
  const auto macro = macros.find(id);
  if (macro != macros.end()) return ParseMacroSequence(macro->second, macros);
  Log(kWarn, kTag, "未找到预定义宏 \"%s\"", std::string(id).c_str());
  return {};
}

Action ParseInputName(std::string_view name) {
  Action action;
  if (KeyUtils::IsWheelName(name)) {
    action.type = ActionType::MouseWheel;
    action.name = name;
    action.wheel_delta = KeyUtils::WheelDelta(name);
    action.horizontal = KeyUtils::IsHorizontalWheel(name);
    Log(kDebug, kTag, "解析滚轮动作: %s (delta=%d, hwheel=%d)", action.name.c_str(),
        action.wheel_delta, action.horizontal);
  } else if (KeyUtils::IsMouseButtonName(name)) {
    action.type = ActionType::KeyHold;
    action.name = name;
    action.is_mouse = true;
    action.mouse_down_flag = KeyUtils::MouseButtonDownFlag(name);
    action.mouse_up_flag = KeyUtils::MouseButtonUpFlag(name);
  } else if (const std::uint16_t vk = KeyUtils::ParseKeyName(name)) {
    action.type = ActionType::KeyHold;
    action.name = KeyUtils::KeyNameFromVk(vk);
    action.vk = vk;
  }
  return action;
}

Action ParseBareAction(const BareAction& bare, const MacroTable& macros) {
  const std::string_view text = bare.text;
  Action action;
  if (const auto id = AfterPrefix(text, "move_position.")) {
    action.type = bare.move_type;
    action.move_position = *id;
    Log(kDebug, kTag, "解析预设位置引用: %s -> type=%d, ref=\"%s\"", std::string(text).c_str(),
        static_cast<int>(action.type), action.move_position.c_str());
  } else if (const auto id = AfterPrefix(text, "cycle_next:")) {
    action.type = ActionType::CycleNext;
    action.cycle_group = *id;
    Log(kDebug, kTag, "解析循环组动作: CycleNext -> \"%s\"", action.cycle_group.c_str());
  } else if (const auto id = AfterPrefix(text, "cycle_prev:")) {
    action.type = ActionType::CyclePrev;
    action.cycle_group = *id;
    Log(kDebug, kTag, "解析循环组动作: CyclePrev -> \"%s\"", action.cycle_group.c_str());
  } else if (const auto id = AfterPrefix(text, "radial_menu:")) {
    action.type = ActionType::RadialMenu;
    action.radial_menu = *id;
    Log(kDebug, kTag, "解析径向菜单引用: \"%s\"", action.radial_menu.c_str());
  } else if (const auto id = AfterPrefix(text, "macro:")) {
    return ParseMacroReference(*id, macros);
  } else if (text.find('>') != std::string_view::npos) {
    Log(kError, kTag,
        "不允许在 action 中直接写内联宏序列 \"%s\"，请在 [macros] 中定义后通过 \"macro:名称\" 引用",
        std::string(text).c_str());
  } else {
    return ParseInputName(text);
  }
  return action;
}

}  // namespace

Action ParseAction(std::string_view text, const MacroTable& macros) {
  Action action = ParseBareAction(StripMovePrefixes(text), macros);
  action.raw = StringUtils::Trim(text);
  return action;
}

std::size_t ActionCost(std::string_view text, const MacroTable& macros) {
  const auto id = AfterPrefix(StripMovePrefixes(text).text, "macro:");
  const auto macro = id ? macros.find(*id) : macros.end();
  return macro == macros.end() ? 0 : MacroCost(macro->second, macros);
}

TriggerCondition ParseTriggerCondition(std::string_view text) {
  const std::string_view word = StringUtils::Trim(text);
  if (EqualsIgnoreCase(word, "cursor_visible")) return TriggerCondition::CursorVisible;
  if (EqualsIgnoreCase(word, "key_press")) return TriggerCondition::KeyPress;
  if (EqualsIgnoreCase(word, "scene_recognition")) return TriggerCondition::SceneRecognition;
  if (!EqualsIgnoreCase(word, "default")) {
    Log(kWarn, kTag, "未识别的触发条件 \"%s\"，使用 Default", std::string(text).c_str());
  }
  return TriggerCondition::Default;
}

}  // namespace cvn
