/*
 * Turns a macro text such as "LCtrl_down>C>LCtrl_up" into a flat list of steps, with the macros it
 * names expanded in place. Two passes walk the same references: MacroMeter estimates the cost
 * without building anything, and MacroExpander then appends the steps. The metering has to come
 * first, because the expander has no limits of its own on size or depth. Both keep a stack of the
 * texts being expanded and skip a reference to one that is still on it.
 */
#include "config/macro_parser.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/string_utils.h"
#include "config/config_log.h"
#include "config/key_utils.h"

namespace cvn {
namespace {

using config::kTag;
using StringUtils::AfterPrefix;

constexpr char kSeparator = '>';
// The time between press and release when a token is a plain key or mouse button name.
constexpr std::int32_t kTapHoldMs = 50;

// A token makes at most three steps, which hold its text at most twice.
constexpr std::size_t kTokenCost = 3 * sizeof(MacroStep);
constexpr std::size_t kTextByteCost = 2;
// Amounts to 8192 tokens, less what the bytes of the texts take up.
constexpr std::size_t kMaxMacroCost = 8192 * kTokenCost;
// Bounds the recursion of MacroMeter::Fits, and with it that of MacroExpander::Expand, which runs
// only on texts that passed.
constexpr std::size_t kMaxMacroDepth = 128;

// Removes the first token from `rest` and returns it trimmed.
std::string_view TakeToken(std::string_view& rest) {
  const std::string_view token = rest.substr(0, rest.find(kSeparator));
  // Also drops the separator, if there is one. "a>b" loses two characters and leaves "b"; then
  // min() caps the removal at the one character left, where size + 1 would run past the end. A
  // trailing '>' therefore yields no extra token.
  rest.remove_prefix(std::min(token.size() + 1, rest.size()));
  return StringUtils::Trim(token);
}

// What stands before the suffix, whatever its case: "Space_DOWN" with "_down" gives "Space". A
// token that is just the suffix gives an empty view, not nullopt.
std::optional<std::string_view> BeforeSuffix(std::string_view token, std::string_view suffix) {
  if (token.size() < suffix.size()) return std::nullopt;
  const std::size_t length = token.size() - suffix.size();
  if (!StringUtils::EqualsIgnoreCase(token.substr(length), suffix)) return std::nullopt;
  return token.substr(0, length);
}

// The macro texts that are being expanded, outermost first. They are told apart by address.
using OpenMacros = std::vector<const std::string*>;

// Compares addresses, so two macros with equal texts are not mistaken for a cycle. This needs the
// texts to stay where they are during the walk, and the table is const here.
bool IsOpen(const OpenMacros& open, const std::string& text) {
  return std::ranges::find(open, &text) != open.end();
}

// Follows a macro's references ahead of the expansion, and gives up as soon as a limit is passed.
// A few lines of macros that each name the next twice would otherwise fill all memory.
class MacroMeter {
 public:
  explicit MacroMeter(const MacroTable& macros) : macros_(macros) {}

  // Adds up the text and its tokens, then does the same for each macro named. "A>macro:b" with b =
  // "B>C" costs 2 * 9 + 2 * 3 bytes for the texts plus four times `kTokenCost`. A macro named
  // twice is paid for twice, as its steps will be.
  bool Fits(const std::string& text) {
    cost_ += kTextByteCost * text.size();
    // An early return leaves `open_` as it is. That is harmless because the callers up the
    // recursion return false at once, after which just the cost is read.
    if (cost_ > kMaxMacroCost || open_.size() == kMaxMacroDepth) return false;
    open_.push_back(&text);
    for (std::string_view rest = text; !rest.empty();) {
      cost_ += kTokenCost;
      const auto id = AfterPrefix(TakeToken(rest), "macro:");
      const auto nested = id ? macros_.find(*id) : macros_.end();
      // A reference back to an open macro is not followed, matching the step that the expander
      // skips. Without this, a cycle would run on until a limit stopped it.
      const bool descends = nested != macros_.end() && !IsOpen(open_, nested->second);
      if (cost_ > kMaxMacroCost || (descends && !Fits(nested->second))) return false;
    }
    open_.pop_back();
    return true;
  }

  std::size_t cost() const { return cost_; }

 private:
  const MacroTable& macros_;
  OpenMacros open_;
  std::size_t cost_ = 0;
};

std::string Describe(const MacroStep& step) {
  switch (step.type) {
    case MacroStepType::KeyDown:
    case MacroStepType::MouseDown:
      return step.text + "↓";
    case MacroStepType::KeyUp:
    case MacroStepType::MouseUp:
      return step.text + "↑";
    case MacroStepType::Delay:
      return "delay(" + std::to_string(step.delay_ms) + "ms)";
    case MacroStepType::Wheel:
      return "scroll(" + std::to_string(step.wheel_delta) + ")";
    case MacroStepType::MouseMove:
      return "move:" + step.move_position;
    case MacroStepType::MouseMoveClick:
      return "click:" + step.move_position;
    case MacroStepType::CycleNext:
      return "cycle_next:" + step.cycle_group;
    case MacroStepType::CyclePrev:
      return "cycle_prev:" + step.cycle_group;
  }
  return "";
}

std::string Describe(std::span<const MacroStep> steps) {
  std::string summary;
  for (const MacroStep& step : steps) {
    // Stops once the summary is longer than a log message can be, so a macro of thousands of steps
    // does not build a huge text. The test precedes the append, so the result may exceed that
    // length by one step.
    if (summary.size() > config::kLongestMessage) break;
    if (!summary.empty()) summary += " → ";
    summary += Describe(step);
  }
  return summary;
}

// Appends a macro's steps, and those of the macros that it names, to one list.
class MacroExpander {
 public:
  // Keeps references to both arguments, so the table and the list must outlive the expander.
  MacroExpander(const MacroTable& macros, std::vector<MacroStep>& steps)
      : macros_(macros), steps_(steps) {}

  // False if the text is no sequence.
  bool Expand(const std::string& text) {
    // Looks for a separator, not for two tokens: "A>" is accepted. The rule holds for nested
    // macros as well, so one whose text is just "A" adds nothing.
    if (text.find(kSeparator) == std::string::npos) {
      Log(kWarn, kTag,
          "宏序列不支持单键 \"%s\"，请直接使用 action = \"%s\" 或使用 \">\" 分隔多个步骤",
          text.c_str(), text.c_str());
      return false;
    }
    // An index rather than an iterator, because the list may reallocate while it grows.
    const std::size_t first = steps_.size();
    open_.push_back(&text);
    // Tokens are views into `text`. A token that names a macro calls Expand again, which appends
    // to the same list, so nested steps land in their place in the order.
    for (std::string_view rest = text; !rest.empty();) AddToken(TakeToken(rest));
    open_.pop_back();
    // Checked up front because Describe would otherwise build its summary for a message that is
    // not logged.
    if (IsLogged(kDebug)) {
      const auto added = std::span(steps_).subspan(first);
      Log(kDebug, kTag, "宏展开结果 \"%s\" (%zu步): %s", text.c_str(), added.size(),
          Describe(added).c_str());
    }
    return true;
  }

 private:
  enum class Edge { kDown, kUp };

  // The order matters: "macro:warm_up" is the release of an unknown key.
  void AddToken(std::string_view token) {
    if (const auto rest = AfterPrefix(token, "delay(")) {
      // "delay(120)" leaves "120)", which reads as 120. Without the closing bracket the token is
      // dropped with no step, as this branch has already claimed it.
      if (rest->find(')') != std::string_view::npos) AddDelay(StringUtils::LeadingInteger(*rest));
    } else if (const auto name = BeforeSuffix(token, "_down")) {
      AddEdge(*name, Edge::kDown);
    } else if (const auto name = BeforeSuffix(token, "_up")) {
      AddEdge(*name, Edge::kUp);
    } else if (KeyUtils::IsWheelName(token)) {
      MacroStep& step = Add(MacroStepType::Wheel, token);
      step.wheel_delta = KeyUtils::WheelDelta(token);
      step.horizontal = KeyUtils::IsHorizontalWheel(token);
    } else if (!AddReference(token) && AddEdge(token, Edge::kDown)) {
      AddDelay(kTapHoldMs);
      AddEdge(token, Edge::kUp);
    }
  }

  // False if the token is not written as a reference.
  bool AddReference(std::string_view token) {
    if (const auto id = AfterPrefix(token, "mouse_move_click:move_position.")) {
      AddMove(MacroStepType::MouseMoveClick, token, *id);
    } else if (const auto id = AfterPrefix(token, "mouse_move:move_position.")) {
      AddMove(MacroStepType::MouseMove, token, *id);
    } else if (const auto id = AfterPrefix(token, "cycle_next:")) {
      AddCycle(MacroStepType::CycleNext, token, *id);
    } else if (const auto id = AfterPrefix(token, "cycle_prev:")) {
      AddCycle(MacroStepType::CyclePrev, token, *id);
    } else if (const auto id = AfterPrefix(token, "macro:")) {
      AddNested(std::string(*id));
    } else {
      return false;
    }
    return true;
  }

  // False if the name is neither a mouse button nor a key.
  bool AddEdge(std::string_view name, Edge edge) {
    const bool down = edge == Edge::kDown;
    if (KeyUtils::IsMouseButtonName(name)) {
      // A mouse step keeps the name as written, while a key step below takes the display name of
      // its code, so "esc" is shown as "Escape".
      Add(down ? MacroStepType::MouseDown : MacroStepType::MouseUp, name).mouse_flag =
          down ? KeyUtils::MouseButtonDownFlag(name) : KeyUtils::MouseButtonUpFlag(name);
      return true;
    }
    const std::uint16_t vk = KeyUtils::ParseKeyName(name);
    if (vk == 0) return false;
    Add(down ? MacroStepType::KeyDown : MacroStepType::KeyUp, KeyUtils::KeyNameFromVk(vk)).vk = vk;
    return true;
  }

  void AddDelay(std::int32_t ms) { Add(MacroStepType::Delay, "").delay_ms = ms; }

  void AddMove(MacroStepType type, std::string_view token, std::string_view id) {
    if (!id.empty()) {
      // The step holds the id a second time beside the whole token, which is why `kTextByteCost`
      // is 2. Whether a position with this id exists is not checked here.
      Add(type, token).move_position = id;
    } else if (type == MacroStepType::MouseMoveClick) {
      Log(kWarn, kTag, "宏步骤 mouse_move_click 缺少预设位置引用: \"%s\"",
          std::string(token).c_str());
    } else {
      Log(kWarn, kTag, "宏步骤 mouse_move 缺少预设位置引用: \"%s\"", std::string(token).c_str());
    }
  }

  void AddCycle(MacroStepType type, std::string_view token, std::string_view id) {
    // As with moves, an empty id costs the macro this one step, and the tokens after it are still
    // read.
    if (!id.empty()) {
      Add(type, token).cycle_group = id;
    } else if (type == MacroStepType::CycleNext) {
      Log(kWarn, kTag, "宏步骤 cycle_next 缺少循环组名称: \"%s\"", std::string(token).c_str());
    } else {
      Log(kWarn, kTag, "宏步骤 cycle_prev 缺少循环组名称: \"%s\"", std::string(token).c_str());
    }
  }

  void AddNested(const std::string& id) {
    const auto macro = macros_.find(id);
    const std::size_t first = steps_.size();
    if (macro == macros_.end()) {
      Log(kWarn, kTag, "宏步骤引用的宏 \"%s\" 未在 [macros] 中定义", id.c_str());
    } else if (IsOpen(open_, macro->second)) {
      Log(kWarn, kTag, "宏 \"%s\" 存在循环引用，跳过该步骤", id.c_str());
    } else if (Expand(macro->second) && steps_.size() > first) {
      Log(kDebug, kTag, "宏步骤展开嵌套宏 \"%s\" (%zu 步)", id.c_str(), steps_.size() - first);
    } else {
      Log(kWarn, kTag, "嵌套宏 \"%s\" 解析失败或为空", id.c_str());
    }
  }

  // The reference holds until the next Add, which may reallocate the list. Callers fill in the
  // step's remaining fields straight away.
  MacroStep& Add(MacroStepType type, std::string_view text) {
    MacroStep& step = steps_.emplace_back();
    step.type = type;
    step.text = text;
    return step;
  }

  const MacroTable& macros_;
  std::vector<MacroStep>& steps_;
  OpenMacros open_;
};

}  // namespace

Action ParseMacroSequence(const std::string& text, const MacroTable& macros) {
  Action action;
  action.raw = text;
  // Running the first part of an oversized macro would be worse than running none of it.
  if (!MacroMeter(macros).Fits(text)) {
    Log(kWarn, kTag, "宏嵌套过深或展开后步骤过多，已忽略: \"%s\"", text.c_str());
  } else if (MacroExpander(macros, action.steps).Expand(text)) {
    // Set whenever the text is a sequence, even if none of its tokens gave a step.
    action.type = ActionType::Macro;
  }
  return action;
}

std::size_t MacroCost(const std::string& text, const MacroTable& macros) {
  MacroMeter meter(macros);
  // The verdict is dropped because the cost is wanted either way. For a text that breaks a limit,
  // it is the sum reached when the walk gave up, not that of a full expansion.
  meter.Fits(text);
  return meter.cost();
}

}  // namespace cvn
