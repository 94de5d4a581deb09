#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/wine/process_usage.h"
#include "support/wine/wine_process.h"
#include "support/wine/wire.h"

namespace cvn::test {

// A host process under Wine that has loaded the shipped DLL. Any number of threads may use it at
// once; each is served by a thread of its own in the host. When the host crashes or hangs, the
// operation that waits for it throws.
class WineHost {
 public:
  // The channels on which the host reports. A window's title is one too, for the input it gets.
  static constexpr char kLog[] = "log";            // After ForwardLog.
  static constexpr char kMonitor[] = "monitor";    // After ForwardMonitorEvents: "code json".
  static constexpr char kDebugger[] = "debugger";  // OutputDebugString.
  static constexpr char kConsole[] = "console";    // The library's standard output.
  static constexpr char kGame[] = "Game";

  struct Event {
    std::string text;
    std::chrono::steady_clock::time_point time;
  };

  WineHost();

  // Calls an export. Arguments are integers, texts, nullptr, or a std::span for the export to fill.
  // The result is void, an integer, a float, a std::string ("(null)" for none) or a record.
  template <typename Result = bool, typename... Arguments>
  Result Call(const std::string& name, const Arguments&... arguments);

  // Reads the host's memory.
  template <typename Record>
  Record Peek(std::uint64_t address) {
    return FromBytes<Record>(
        Request({"peek", std::to_string(address), std::to_string(sizeof(Record))})[0]);
  }
  std::string PeekText(std::uint64_t address);

  void ForwardLog();
  void ForwardMonitorEvents();

  // A new window takes the focus.
  void OpenWindow(const std::string& title = kGame) { Request({"window", "open", title}); }
  void CloseWindow(const std::string& title = kGame) { Request({"window", "close", title}); }
  void FocusWindow(const std::string& title = kGame) { Request({"window", "focus", title}); }
  // Whether any process shows a window of this title.
  bool IsShown(const std::string& title) { return Request({"shown", title})[0] != "0"; }

  ProcessUsage Usage() { return FromBytes<ProcessUsage>(Request({"usage"})[0]); }
  std::chrono::nanoseconds CpuTime() const { return process_.CpuTime(); }
  std::uint32_t ProcessId() { return std::stoul(Request({"pid"})[0]); }
  // What the system holds to be down, such as "LButton W".
  std::string KeysDown() { return Request({"keys-down"})[0]; }
  void UnloadLibrary() { Request({"unload"}); }
  bool HasExited() const { return process_.HasExited(); }
  // Lets the host exit without shutting anything down; true when it does so cleanly.
  [[nodiscard]] bool Exit() { return process_.Finish() == 0; }

  // Waits for an event whose text contains `part`, and consumes the channel up to and with it.
  [[nodiscard]] std::optional<Event> Await(const std::string& channel, std::string_view part);
  // Consumes what the channel holds by now.
  std::vector<std::string> Take(const std::string& channel);

  // Runs one of test_host.exe's commands.
  Message Request(Message command);

 private:
  struct CallFrame {
    Message command;
    std::vector<std::span<std::byte>> buffers;

    void Add(std::uint64_t word) { command.push_back(char{kWordArgument} + std::to_string(word)); }
    void Add(std::nullptr_t) { Add(std::uint64_t{0}); }
    void Add(const std::string& text) { command.push_back(char{kTextArgument} + text); }
    template <typename Element, std::size_t kSize>
    void Add(std::span<Element, kSize> buffer) {
      buffers.push_back(std::as_writable_bytes(buffer));
      const std::string bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size_bytes());
      command.push_back(char{kBufferArgument} + bytes);
    }
  };

  template <typename Record>
  static Record FromBytes(const std::string& bytes) {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
  }

  template <typename... Arguments>
  std::string CallAs(const char* result_kind, const std::string& name,
                     const Arguments&... arguments);
  std::string Send(const CallFrame& frame);
  void OnMessage(Message message);

  std::mutex mutex_;  // Guards the replies and the channels.
  std::condition_variable arrived_;
  std::map<std::string, Message> replies_;  // By lane.
  std::map<std::string, std::vector<Event>> channels_;
  std::mutex write_mutex_;  // Keeps requests whole.
  WineProcess process_;
};

template <typename Result, typename... Arguments>
Result WineHost::Call(const std::string& name, const Arguments&... arguments) {
  if constexpr (std::is_void_v<Result>) {
    CallAs("word", name, arguments...);
  } else if constexpr (std::is_same_v<Result, std::string>) {
    return CallAs("text", name, arguments...);
  } else if constexpr (sizeof(Result) > sizeof(std::uint64_t)) {
    // The caller provides the room for a large record, as a hidden first argument.
    Result record = {};
    CallAs("word", name, std::span(&record, 1), arguments...);
    return record;
  } else {
    const char* const kind = std::is_same_v<Result, float> ? "float" : "word";
    const std::uint64_t word = std::stoull(CallAs(kind, name, arguments...));
    Result result;
    std::memcpy(&result, &word, sizeof result);
    return result;
  }
}

template <typename... Arguments>
std::string WineHost::CallAs(const char* result_kind, const std::string& name,
                             const Arguments&... arguments) {
  CallFrame frame = {{"call", name, result_kind}, {}};
  (frame.Add(arguments), ...);
  return Send(frame);
}

}  // namespace cvn::test
