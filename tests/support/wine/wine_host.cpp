#include "support/wine/wine_host.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "support/eventually.h"

namespace cvn::test {
namespace {

void Trace(const char* direction, const Message& message) {
  static const bool enabled = std::getenv("CVN_TRACE");
  if (enabled) std::fprintf(stderr, "%s %s\n", direction, Encode(message).c_str());
}

std::string LaneOfThisThread() {
  static std::atomic<int> lanes = 0;
  thread_local const int lane = lanes++;
  return std::to_string(lane);
}

}  // namespace

WineHost::WineHost()
    : process_(
          "test_host.exe", {WindowsPath(CVN_SOURCE_DIR "/dist/bin/corvane.dll")},
          [this](const std::string& line) { OnMessage(Decode(line)); },
          [this](const std::string& line) {
            OnMessage({kConsole, line});
          }) {}

std::string WineHost::PeekText(std::uint64_t address) {
  return Request({"peek", std::to_string(address)})[0];
}

void WineHost::ForwardLog() {
  Call<void>("CvnSetLogCallback", std::stoull(Request({"callback", kLog})[0]));
}

void WineHost::ForwardMonitorEvents() {
  Call<void>("CvnSetMonitorCallback", std::stoull(Request({"callback", kMonitor})[0]));
}

std::optional<WineHost::Event> WineHost::Await(const std::string& channel, std::string_view part) {
  std::unique_lock lock(mutex_);
  std::vector<Event>& events = channels_[channel];
  auto found = events.end();
  const auto has_arrived = [&] {
    found = std::ranges::find_if(
        events, [&](const Event& event) { return event.text.find(part) != std::string::npos; });
    return found != events.end();
  };
  if (!arrived_.wait_for(lock, kPatience, has_arrived)) return std::nullopt;
  Event event = std::move(*found);
  events.erase(events.begin(), found + 1);
  return event;
}

std::vector<std::string> WineHost::Take(const std::string& channel) {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (Event& event : std::exchange(channels_[channel], {})) texts.push_back(std::move(event.text));
  return texts;
}

Message WineHost::Request(Message command) {
  const std::string lane = LaneOfThisThread();
  command.insert(command.begin(), lane);
  Trace(">", command);
  {
    const std::lock_guard lock(write_mutex_);
    process_.WriteLine(Encode(command));
  }

  constexpr std::chrono::milliseconds kCrashCheckPeriod(200);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::unique_lock lock(mutex_);
  while (!arrived_.wait_for(lock, kCrashCheckPeriod, [&] { return replies_.contains(lane); })) {
    if (process_.HasExited()) throw std::runtime_error("the host died in " + Encode(command));
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the host hangs in " + Encode(command));
    }
  }
  return std::move(replies_.extract(lane).mapped());
}

std::string WineHost::Send(const CallFrame& frame) {
  const Message reply = Request(frame.command);
  for (std::size_t i = 0; i < frame.buffers.size(); ++i) {
    std::memcpy(frame.buffers[i].data(), reply[i + 1].data(), frame.buffers[i].size());
  }
  return reply[0];
}

void WineHost::OnMessage(Message message) {
  const auto now = std::chrono::steady_clock::now();
  Trace("<", message);
  const std::lock_guard lock(mutex_);
  if (message[0] == "reply") {
    replies_[message[1]].assign(message.begin() + 2, message.end());
  } else {
    channels_[message[0]].push_back({std::move(message[1]), now});
  }
  arrived_.notify_all();
}

}  // namespace cvn::test
