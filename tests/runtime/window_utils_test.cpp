#include "runtime/window_utils.h"

#include <gtest/gtest.h>

#include <future>

#include "common/unique_handle_win32.h"
#include "support/eventually.h"

namespace cvn::test {
namespace {

UniqueWindow MakeWindow(const wchar_t* title, DWORD style, DWORD extended_style, int size) {
  return UniqueWindow(CreateWindowExW(extended_style, L"STATIC", title, WS_POPUP | style, 0, 0,
                                      size, size, nullptr, nullptr, nullptr, nullptr));
}

TEST(FindWindowByPid, PassesOverWhatCannotBeTheGame) {
  const UniqueWindow hidden = MakeWindow(L"Hidden", 0, 0, 100);
  const UniqueWindow untitled = MakeWindow(L"", WS_VISIBLE, 0, 100);
  const UniqueWindow tool = MakeWindow(L"Tool", WS_VISIBLE, WS_EX_TOOLWINDOW, 100);
  const UniqueWindow empty = MakeWindow(L"Empty", WS_VISIBLE, 0, 0);
  EXPECT_EQ(FindWindowByPid(GetCurrentProcessId()), nullptr);

  const UniqueWindow game = MakeWindow(L"Game", WS_VISIBLE, 0, 100);
  EXPECT_EQ(FindWindowByPid(GetCurrentProcessId()), game.get());
  EXPECT_EQ(FindWindowByPid(GetCurrentProcessId() + 1), nullptr);
}

TEST(FindWindowByPid, DoesNotWaitForTheWindowsThread) {
  const UniqueWindow game = MakeWindow(L"Game", WS_VISIBLE, 0, 100);
  auto found = std::async(std::launch::async, FindWindowByPid, GetCurrentProcessId());
  ASSERT_EQ(found.wait_for(kPatience), std::future_status::ready);
  EXPECT_EQ(found.get(), game.get());
}

}  // namespace
}  // namespace cvn::test
