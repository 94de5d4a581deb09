/*
 * Turns the button, trigger and stick mappings of one layer into input sources, each with its own
 * test for being held. Buttons test bits, triggers compare the pull with a threshold, and stick
 * directions compare one signed axis once the stick has left its deadzone. Triggers are built
 * before the buttons are settled, because a mapped trigger disables the digital button of the same
 * control. The finished sources keep a reference to the context they are given, so it must outlive
 * them.
 */
#include "mapping/input_source_creator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/log.h"
#include "config/key_utils.h"

namespace cvn::InputSourceCreator {
namespace {

constexpr char kTag[] = "InputSourceCreator";

class ButtonSource final : public InputSource {
 public:
  ButtonSource(const ButtonConfig& config, const SourceContext& context)
      : InputSource(config.source, config.activators, context), button_(config.button) {}

  // If button_ holds more than one bit, any one of them counts as held.
  bool IsActive(const GamepadState& state) const override { return (state.buttons & button_) != 0; }
  std::uint32_t button() const { return button_; }

 private:
  const std::uint32_t button_;
};

class TriggerSource final : public InputSource {
 public:
  TriggerSource(const AnalogMappingConfig& config, bool left, const SourceContext& context)
      : InputSource(config.name, config.activators, context),
        threshold_(config.threshold),
        left_(left) {}

  // The threshold itself counts as pulled: at 0.5, a reading of 0.5 is active and 0.49 is not.
  bool IsActive(const GamepadState& state) const override {
    return (left_ ? state.left_trigger : state.right_trigger) >= threshold_;
  }

 private:
  const float threshold_;
  const bool left_;
};

// Describes a direction by member pointers, so that one class and one loop serve all four. The
// sign makes a push in this direction read as positive.
struct Direction {
  AnalogMappingConfig StickConfig::*mapping;
  float StickPosition::*axis;
  float sign;
};

constexpr Direction kDirections[] = {
    {&StickConfig::up, &StickPosition::y, 1},
    {&StickConfig::down, &StickPosition::y, -1},
    {&StickConfig::left, &StickPosition::x, -1},
    {&StickConfig::right, &StickPosition::x, 1},
};

class StickDirectionSource final : public InputSource {
 public:
  StickDirectionSource(const AnalogMappingConfig& config, Stick stick, const Direction& direction,
                       float deadzone, const SourceContext& context)
      : InputSource(config.name, config.activators, context),
        stick_(stick),
        direction_(direction),
        threshold_(config.threshold),
        deadzone_(deadzone) {}

  bool IsActive(const GamepadState& state) const override {
    const StickPosition position = ReadStick(state, stick_);
    // This gate looks at the whole position, not at this direction's axis, and a magnitude equal
    // to the deadzone gets through.
    if (deadzone_ > position.Magnitude()) return false;
    // For down, y = -0.8 times the sign -1 gives 0.8, which beats a threshold of 0.5. Unlike a
    // trigger, exactly the threshold is not enough. Neighbouring directions can be active
    // together: x = 0.7 and y = 0.7 exceed that threshold for both right and up.
    return position.*direction_.axis * direction_.sign > threshold_;
  }
  Stick stick() const override { return stick_; }

 private:
  const Stick stick_;
  const Direction direction_;
  const float threshold_;
  const float deadzone_;
};

// A button without activators does nothing either, since any_of is false for an empty list.
bool DoesAnything(const ButtonConfig& button) {
  return std::ranges::any_of(button.activators, [](const ActivatorConfig& activator) {
    return activator.action.type != ActionType::None;
  });
}

// Returns the concrete type because CreateSources still needs button(), which InputSource does not
// have.
std::vector<std::unique_ptr<ButtonSource>> CreateButtons(const std::vector<ButtonConfig>& buttons,
                                                         const std::set<std::string>& keep,
                                                         const SourceContext& context) {
  std::vector<std::unique_ptr<ButtonSource>> sources;
  for (const ButtonConfig& button : buttons) {
    if (DoesAnything(button) || keep.contains(button.source)) {
      sources.push_back(std::make_unique<ButtonSource>(button, context));
    }
  }
  Log(kInfo, kTag, "按键构建完成: %zu 个", sources.size());
  return sources;
}

// False when the trigger is not mapped.
bool CreateTrigger(const AnalogMappingConfig* config, bool left, const SourceContext& context,
                   Sources& sources) {
  // A trigger left to another layer and one that is present but not enabled are treated alike: the
  // digital button stays in play.
  if (!config || !config->enabled()) return false;
  sources.push_back(std::make_unique<TriggerSource>(*config, left, context));
  Log(kInfo, kTag, "扳机 %s 构建完成: %zu 个 Activator (阈值=%.2f)", config->name.c_str(),
      config->activators.size(), config->threshold);
  return true;
}

void CreateStickButtons(const StickConfig* config, Stick stick, const SourceContext& context,
                        Sources& sources) {
  if (!config || config->mode != StickMode::Buttons) return;
  std::size_t count = 0;
  for (const Direction& direction : kDirections) {
    const AnalogMappingConfig& mapping = config->*direction.mapping;
    if (!mapping.enabled()) continue;
    sources.push_back(std::make_unique<StickDirectionSource>(mapping, stick, direction,
                                                             config->deadzone, context));
    ++count;
    Log(kInfo, kTag, "摇杆方向 %s 构建完成: %zu 个 Activator", mapping.name.c_str(),
        mapping.activators.size());
  }
  if (count == 0) return;
  Log(kInfo, kTag, "%s摇杆 Buttons 模式: %zu 个方向 (死区=%.2f)",
      stick == Stick::kLeft ? "左" : "右", count, config->deadzone);
}

}  // namespace

Sources CreateSources(const Mappings& mappings, const std::set<std::string>& keep,
                      const SourceContext& context) {
  auto buttons = CreateButtons(mappings.buttons, keep, context);

  Sources sources;
  // Bits of the digital buttons whose analog trigger this same layer maps. If only the left
  // trigger is mapped, this is LT alone and a button on RT stays enabled.
  std::uint32_t taken_over = 0;
  if (CreateTrigger(mappings.left_trigger, /*left=*/true, context, sources)) {
    taken_over |= GamepadButton::LT;
  }
  if (CreateTrigger(mappings.right_trigger, /*left=*/false, context, sources)) {
    taken_over |= GamepadButton::RT;
  }
  for (const auto& button : buttons) {
    if ((button->button() & taken_over) == 0) continue;
    // The source is disabled rather than dropped. LayerStack::PlanTick passes over it and
    // MappingEngine::IsHeld reports it as not held, so one pull does not fire both mappings.
    button->Disable();
    Log(kInfo, kTag, "按键 %s 数字量已禁用（被扳机模拟量覆盖）",
        KeyUtils::GamepadButtonName(button->button()).c_str());
  }
  CreateStickButtons(mappings.left_stick, Stick::kLeft, context, sources);
  CreateStickButtons(mappings.right_stick, Stick::kRight, context, sources);

  // The pointers have to be moved, as a unique_ptr cannot be copied. From here on the buttons list
  // holds only nulls.
  sources.insert(sources.begin(), std::move_iterator(buttons.begin()),
                 std::move_iterator(buttons.end()));
  return sources;
}

}  // namespace cvn::InputSourceCreator
