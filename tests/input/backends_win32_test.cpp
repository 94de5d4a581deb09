#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "input/fake_injection_service_win32.h"
#include "input/injection_backend_win32.h"
#include "input/send_input_backend_win32.h"
#include "support/log_capture.h"

namespace cvn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

std::string Describe(const INPUT& event) {
  char text[80];
  if (event.type == INPUT_KEYBOARD) {
    std::snprintf(text, sizeof text, "key %lX vk=%X scan=%X", event.ki.dwFlags, event.ki.wVk,
                  event.ki.wScan);
  } else {
    std::snprintf(text, sizeof text, "mouse %lX (%ld,%ld) %ld", event.mi.dwFlags, event.mi.dx,
                  event.mi.dy, static_cast<LONG>(event.mi.mouseData));
  }
  return text;
}

void SendOneOfEach(IInputBackend& backend) {
  using Limits = std::numeric_limits<std::int32_t>;
  backend.KeyDown('W', 0x11, /*extended=*/false);
  backend.KeyUp(VK_UP, 0x48, /*extended=*/true);
  backend.MouseButtonDown(MOUSEEVENTF_RIGHTDOWN);
  backend.MouseButtonUp(MOUSEEVENTF_RIGHTUP);
  backend.MouseMove(3, -2);
  backend.MouseMoveAbsolute(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) / 2);
  backend.MouseMoveAbsolute(Limits::max(), Limits::min());
  backend.MouseWheel(-120, /*horizontal=*/false);
  backend.MouseWheel(240, /*horizontal=*/true);
}

const Lines kOneOfEach = {"key 8 vk=57 scan=11",
                          "key B vk=26 scan=48",
                          "mouse 8 (0,0) 0",
                          "mouse 10 (0,0) 0",
                          "mouse 2001 (3,-2) 0",
                          "mouse A001 (65535,32768) 0",
                          "mouse A001 (2147483647,-2147483648) 0",
                          "mouse 800 (0,0) -120",
                          "mouse 1000 (0,0) 240"};

class SendInputCalls : public testing::Test {
 protected:
  SendInputCalls() { calls_.clear(); }

  static UINT Record(UINT count, INPUT* events, int) {
    Lines& call = calls_.emplace_back();
    for (UINT i = 0; i < count; ++i) call.push_back(Describe(events[i]));
    return count;
  }

  static UINT LoseTheLast(UINT count, INPUT* events, int size) {
    Record(count, events, size);
    SetLastError(ERROR_ACCESS_DENIED);
    return count - 1;
  }

  static inline std::vector<Lines> calls_;
};

TEST_F(SendInputCalls, ABatchIsOneCallAndEndsWithItsFlush) {
  SendInputBackend backend(Record);
  backend.BeginBatch();
  SendOneOfEach(backend);
  EXPECT_THAT(calls_, IsEmpty());
  backend.FlushBatch();
  backend.BeginBatch();
  backend.FlushBatch();
  backend.MouseMove(1, 1);
  EXPECT_THAT(calls_, ElementsAre(kOneOfEach, Lines{"mouse 2001 (1,1) 0"}));
}

TEST_F(SendInputCalls, WhatIsRefusedIsLoggedAndNotSentAgain) {
  SendInputBackend backend(LoseTheLast);
  LogCapture log(kWarn);
  backend.KeyDown('W', 0x11, /*extended=*/false);
  backend.BeginBatch();
  backend.MouseMove(1, 1);
  backend.MouseMove(2, 2);
  backend.FlushBatch();
  backend.FlushBatch();
  EXPECT_EQ(calls_.size(), 2u);
  EXPECT_THAT(
      log.Take(),
      ElementsAre(
          "[WARN ][SendInputBackend] SendInput 失败: type=1, error=5",
          "[WARN ][SendInputBackend] FlushBatch: SendInput 部分失败, 期望=2, 实际=1, error=5"));
}

class Injection : public testing::Test {
 protected:
  // On a thread that then ends, as the mapping worker may. The test's own never initialises COM.
  static std::unique_ptr<IInputBackend> Create(bool in_single_threaded_apartment = false) {
    std::unique_ptr<IInputBackend> backend;
    std::thread([&] {
      if (in_single_threaded_apartment) CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      backend = WinRTInjectionBackend::Create(FakeInjectionService::activation());
    }).join();
    return backend;
  }

  static std::string Warning(const char* text) {
    return std::string("[WARN ][WinRTInjectionBackend] ") + text;
  }

  Lines injected_;
  HRESULT injection_result_ = S_OK;
  FakeInjectionService service_{[this](const INPUT& event) {
    injected_.push_back(Describe(event));
    return injection_result_;
  }};
  LogCapture log_;
};

TEST_F(Injection, SendsEachEventAtOnceAfterItsCreatingThreadHasEnded) {
  const auto backend = Create();
  ASSERT_TRUE(backend);
  backend->BeginBatch();
  SendOneOfEach(*backend);
  EXPECT_EQ(injected_, kOneOfEach);
  EXPECT_THAT(log_.Take(),
              ElementsAre("[INFO ][WinRTInjectionBackend] WinRT InputInjector 初始化成功"));
}

TEST_F(Injection, SaysWhyItIsNotAvailable) {
  EXPECT_FALSE(Create(/*in_single_threaded_apartment=*/true));
  service_.gives_injector = false;
  EXPECT_FALSE(Create());
  service_.try_create_result = E_ACCESSDENIED;
  EXPECT_FALSE(Create());
  EXPECT_THAT(log_.Take(), ElementsAre(Warning("InputInjector 初始化失败 (HRESULT=0x80010106)"),
                                       Warning("InputInjector.TryCreate() 返回 null"),
                                       Warning("InputInjector 初始化失败 (HRESULT=0x80070005)")));
}

TEST_F(Injection, LogsEachLostEventAndCarriesOn) {
  const auto backend = Create();
  ASSERT_TRUE(backend);
  log_.Take();

  service_.activate_instance_result = E_OUTOFMEMORY;
  backend->KeyDown('W', 0x11, /*extended=*/false);
  backend->MouseMove(1, 1);
  service_.activate_instance_result = S_OK;
  injection_result_ = E_ACCESSDENIED;
  backend->KeyUp('W', 0x11, /*extended=*/false);
  backend->MouseButtonDown(MOUSEEVENTF_LEFTDOWN);
  backend->MouseButtonUp(MOUSEEVENTF_LEFTUP);
  backend->MouseMoveAbsolute(0, 0);
  backend->MouseWheel(120, /*horizontal=*/false);
  EXPECT_THAT(log_.Take(),
              ElementsAre(Warning("InjectKeyboardInput(KeyDown) 失败 (0x8007000E), vk=0x0057"),
                          Warning("InjectMouseInput(Move) 失败 (0x8007000E)"),
                          Warning("InjectKeyboardInput(KeyUp) 失败 (0x80070005), vk=0x0057"),
                          Warning("InjectMouseInput(ButtonDown) 失败 (0x80070005), flags=0x0002"),
                          Warning("InjectMouseInput(ButtonUp) 失败 (0x80070005), flags=0x0004"),
                          Warning("InjectMouseInput(MoveAbsolute) 失败 (0x80070005)"),
                          Warning("InjectMouseInput(Wheel) 失败 (0x80070005)")));
}

}  // namespace
}  // namespace cvn::test
