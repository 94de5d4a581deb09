#include "mapping/timeline.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "config/config_reader.h"
#include "config/key_utils.h"
#include "support/temp_file.h"

namespace cvn::test {

TimelinePlayer::TimelinePlayer(std::string_view mapping_file) {
  if (!ParseConfigFile(TempFile(mapping_file).path(), config_)) {
    throw std::invalid_argument("Does not load:\n" + std::string(mapping_file));
  }
  manager_.simulator().Initialize("sendinput");
  manager_.SetTargetWindowProvider(this);
  Rebuild();
  PublishToastOverlay(this);
  g_radial_menu_overlay = this;
}

TimelinePlayer::~TimelinePlayer() {
  g_radial_menu_overlay = nullptr;
  PublishToastOverlay(nullptr);
}

std::string TimelinePlayer::Play(std::string_view timeline) {
  last_event_ms_ = clock_.NowMs();
  std::istringstream words{std::string(timeline)};
  for (std::string word; words >> word;) {
    Perform(word);
    Record(desktop.TakeInput());
  }
  return std::exchange(output_, {});
}

void TimelinePlayer::Perform(const std::string& word) {
  if (std::isdigit(word.front())) {
    Wait(std::stoull(word));
  } else if (word.front() == '+' || word.front() == '-') {
    const std::uint32_t button = KeyUtils::ParseGamepadButton(word.substr(1));
    if (button == 0) throw std::invalid_argument(word);
    pad_.buttons = word.front() == '+' ? pad_.buttons | button : pad_.buttons & ~button;
  } else if (word == "neutral") {
    pad_ = {};
  } else if (word == "cancel") {
    manager_.CancelActiveInteractions();
  } else if (word == "rebuild") {
    Rebuild();
  } else {
    const std::size_t open = word.find('(');
    Call(word.substr(0, open), word.substr(open + 1, word.size() - open - 2));
  }
}

void TimelinePlayer::Call(const std::string& name, const std::string& argument) {
  if (name == "left" || name == "right") {
    (name == "left" ? pad_.left_x : pad_.right_x) = std::stof(argument);
    (name == "left" ? pad_.left_y : pad_.right_y) =
        std::stof(argument.substr(argument.find(',') + 1));
  } else if (name == "lt" || name == "rt") {
    (name == "lt" ? pad_.left_trigger : pad_.right_trigger) = std::stof(argument);
  } else if (name == "scene") {
    for (const GameNotifyScene& scene : config_.scenes) {
      scenes_->SetActive(scene.name, scene.name == argument);
    }
  } else if (name == "cursor") {
    desktop.cursor_visible = argument == "1";
  } else if (name == "poll") {
    poll_ms_ = std::stoull(argument);
  } else {
    throw std::invalid_argument(name);
  }
}

void TimelinePlayer::Wait(std::uint64_t ms) {
  for (std::uint64_t waited = 0; waited < ms; waited += poll_ms_) {
    manager_.Update(pad_);
    Record(desktop.TakeInput());
    manager_.HideClosedRadialMenu();
    clock_.Advance(poll_ms_);
    ++ticks_;
  }
}

void TimelinePlayer::Rebuild() {
  manager_.CancelActiveInteractions();
  std::vector<std::string> names;
  for (const GameNotifyScene& scene : config_.scenes) names.push_back(scene.name);
  manager_.SetSceneTable(nullptr);
  scenes_ = std::make_unique<SceneTable>(names);
  manager_.SetSceneTable(scenes_.get());
  manager_.Build(config_);
}

void TimelinePlayer::Record(const std::string& events) {
  if (events.empty()) return;
  if (!output_.empty()) output_ += ' ';
  const std::uint64_t gap = clock_.NowMs() - std::exchange(last_event_ms_, clock_.NowMs());
  if (gap > 0) output_ += std::to_string(gap) + ' ';
  output_ += events;
}

void TimelinePlayer::Show(WindowHandle, std::string_view text, std::chrono::milliseconds) {
  toasts.emplace_back(text);
}

void TimelinePlayer::Show(WindowHandle, const std::vector<RadialMenuItem>& items, std::string_view,
                          float, const std::string&, float) {
  menu_labels.clear();
  for (const RadialMenuItem& item : items) menu_labels.push_back(item.label);
  highlight_ = -1;
  Record("show");
}

void TimelinePlayer::UpdateSelection(int index, const std::vector<RadialMenuItem>&) {
  if (std::exchange(highlight_, index) != index) Record("point(" + std::to_string(index) + ")");
}

void TimelinePlayer::Hide() {
  menu_labels.clear();
  Record("hide");
}

void ExpectTimelines(std::string_view mapping_file, std::initializer_list<TimelineCase> cases) {
  for (const TimelineCase& row : cases) {
    TimelinePlayer player(mapping_file);
    player.Play("poll(100) 1000 poll(1)");
    EXPECT_EQ(player.Play(row.timeline), row.output) << row.behaviour << ": " << row.timeline;
  }
}

}  // namespace cvn::test
