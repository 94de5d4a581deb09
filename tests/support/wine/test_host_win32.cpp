// Usage: test_host.exe DLL
// Loads the DLL as a host would, owns a game window, and obeys WineHost over standard input and
// output. It exits when its input ends, and shuts nothing down on the way.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/unique_handle_win32.h"
#include "common/wide_text_win32.h"
#include "support/wine/game_window_win32.h"
#include "support/wine/process_usage.h"
#include "support/wine/wire.h"

namespace cvn::test {
namespace {

using Word = std::uint64_t;

HMODULE g_library = nullptr;
int g_wire = -1;

void Send(const Message& message) {
  static std::mutex mutex;  // Keeps lines whole.
  const std::string line = Encode(message) + '\n';
  const std::lock_guard lock(mutex);
  _write(g_wire, line.data(), static_cast<unsigned>(line.size()));
}

void OnLogLine(const char* line) { Send({"log", line}); }

void OnMonitorEvent(std::int32_t event, const char* json) {
  Send({"monitor", std::to_string(event) + " " + json});
}

// Debugger output travels as an exception that only a debugger would normally see.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode != DBG_PRINTEXCEPTION_C) return EXCEPTION_CONTINUE_SEARCH;
  Send({"debugger", reinterpret_cast<const char*>(record.ExceptionInformation[1])});
  return EXCEPTION_CONTINUE_EXECUTION;
}

// In the x64 convention every export can be called as if it took four words.
template <typename Result>
Result CallExport(const std::string& name, const std::array<Word, 4>& words) {
  const FARPROC address = GetProcAddress(g_library, name.c_str());
  if (!address) throw std::runtime_error("no such export: " + name);
  return std::bit_cast<Result (*)(Word, Word, Word, Word)>(address)(words[0], words[1], words[2],
                                                                    words[3]);
}

// Takes the export's name, the kind of its result and its arguments.
Message Call(Message request) {
  const std::string& name = request[0];
  const std::string& result_kind = request[1];
  const std::vector<std::string>::iterator arguments = request.begin() + 2;

  std::array<Word, 4> words = {};
  for (auto argument = arguments; argument != request.end(); ++argument) {
    char* const value = argument->data() + 1;
    words.at(argument - arguments) =
        argument->front() == kWordArgument ? std::stoull(value) : reinterpret_cast<Word>(value);
  }

  Message reply;
  if (result_kind == "text") {
    const auto* const text = CallExport<const char*>(name, words);
    reply = {text ? text : "(null)"};
  } else if (result_kind == "float") {
    reply = {std::to_string(std::bit_cast<std::uint32_t>(CallExport<float>(name, words)))};
  } else {
    reply = {std::to_string(CallExport<Word>(name, words))};
  }
  for (auto argument = arguments; argument != request.end(); ++argument) {
    if (argument->front() == kBufferArgument) reply.push_back(argument->substr(1));
  }
  return reply;
}

// Takes an address and a size, or only the address of a text.
Message Peek(const Message& request) {
  const auto* const address = reinterpret_cast<const char*>(std::stoull(request[0]));
  return {request.size() > 1 ? std::string(address, std::stoull(request[1])) : address};
}

Message AddressOfCallback(const Message& request) {
  return {std::to_string(request[0] == "log" ? reinterpret_cast<Word>(OnLogLine)
                                             : reinterpret_cast<Word>(OnMonitorEvent))};
}

// Takes "open", "close" or "focus", and a title.
Message Window(const Message& request) {
  static std::mutex mutex;  // Guards the windows, which are left standing at the exit.
  static auto& windows = *std::make_unique<std::map<std::string, GameWindow>>().release();
  const std::string& verb = request[0];
  const std::string& title = request[1];

  const std::lock_guard lock(mutex);
  if (verb == "open") {
    const auto sink = [title](const std::string& input) { Send({title, input}); };
    windows.try_emplace(title, sink, Utf8ToWide(title).c_str());
  } else if (verb == "close") {
    windows.erase(title);
  } else {
    windows.at(title).Focus();
  }
  return {};
}

Message IsShown(const Message& request) {
  return {std::to_string(IsWindowVisible(FindWindowW(nullptr, Utf8ToWide(request[0]).c_str())))};
}

Message Usage(const Message& /*request*/) {
  const ProcessUsage usage = MeasureProcessUsage();
  return {std::string(reinterpret_cast<const char*>(&usage), sizeof usage)};
}

const std::map<std::string, std::function<Message(Message)>> kCommands = {
    {"call", Call},
    {"peek", Peek},
    {"callback", AddressOfCallback},
    {"window", Window},
    {"shown", IsShown},
    {"usage", Usage},
    {"pid", [](const Message&) { return Message{std::to_string(GetCurrentProcessId())}; }},
    {"keys-down", [](const Message&) { return Message{KeysDown()}; }},
    {"unload", [](const Message&) { return Message{std::to_string(FreeLibrary(g_library))}; }},
};

// A thread that serves the requests of one thread of the test, which waits for each reply.
class Lane {
 public:
  void Post(Message request) {
    request_ = std::move(request);
    SetEvent(posted_.get());
  }

 private:
  void Serve() {
    while (WaitForSingleObject(posted_.get(), INFINITE) == WAIT_OBJECT_0) {
      Message reply = kCommands.at(request_[1])({request_.begin() + 2, request_.end()});
      reply.insert(reply.begin(), {"reply", request_[0]});
      Send(reply);
    }
  }

  Message request_;
  UniqueKernelHandle posted_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::thread thread_{&Lane::Serve, this};
};

// The library prints progress lines. They go to standard error, so that the wire stays clean.
void TakeOverStandardOutput() {
  g_wire = _dup(_fileno(stdout));
  _dup2(_fileno(stderr), _fileno(stdout));
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  for (const int file : {g_wire, _fileno(stdin), _fileno(stdout)}) _setmode(file, _O_BINARY);
}

[[noreturn]] void Run(const char* library_path) {
  TakeOverStandardOutput();
  AddVectoredExceptionHandler(TRUE, OnException);
  g_library = LoadLibraryA(library_path);
  if (!g_library) throw std::runtime_error(std::string("cannot load ") + library_path);

  std::map<std::string, Lane> lanes;
  for (std::string line; std::getline(std::cin, line);) {
    const Message request = Decode(line);
    lanes[request[0]].Post(request);
  }
  ExitProcess(0);
}

}  // namespace
}  // namespace cvn::test

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  cvn::test::Run(argv[1]);
}
