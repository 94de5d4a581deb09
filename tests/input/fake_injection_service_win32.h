#pragma once

#include <windows.h>

#include <functional>

#include "input/injection_backend_win32.h"

namespace cvn::test {

// Stands in for the input-injection service, which Wine lacks. Like the real one, it serves only
// threads that have a COM apartment. One at a time.
class FakeInjectionService {
 public:
  // Is given each injected event as the record that SendInput would take for it.
  using Sink = std::function<HRESULT(const INPUT& event)>;

  explicit FakeInjectionService(Sink event_sink);
  FakeInjectionService(const FakeInjectionService&) = delete;
  FakeInjectionService& operator=(const FakeInjectionService&) = delete;
  // Fails the test if an object of the service is still referenced.
  ~FakeInjectionService();

  static WinRTActivation activation();

  Sink sink;
  HRESULT try_create_result = S_OK;
  bool gives_injector = true;
  HRESULT activate_instance_result = S_OK;
};

}  // namespace cvn::test
