// Stands in for hidapi and for gamepad/platform.h in native builds: link `fake_hidapi`.
//
// It aborts at what the real one would not survive: two calls at once on one handle or on its
// process-wide state, a read that timed out being left to another thread, and a shutdown with a
// device open. A read of a pad that has nothing to say times out fifty times sooner than asked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/pads/pad_model.h"

namespace cvn::test {

struct FakeDevice;

// VirtualPad's native twin: plugged in when made and pulled when destroyed. Any thread may use it.
class FakePad {
 public:
  enum class Fault {
    kNone,
    kSilent,  // Neither reports nor answers.
    kDeaf,    // Reports, but does not answer.
    kCannotOpen,
  };

  // Without a path it gets one of its own, in the form that Windows uses.
  explicit FakePad(std::unique_ptr<PadModel> model, std::string path = {});
  FakePad(const FakePad&) = delete;
  FakePad& operator=(const FakePad&) = delete;
  ~FakePad() { Pull(); }

  const std::string& path() const;

  // Handles from before a pull stay dead.
  void Plug();
  void Pull();
  // Pulls it as soon as it has received that many more output reports.
  void PullAfter(int outputs);
  void SetFault(Fault fault);

  // Reports the new input at once, and from then on.
  void Set(const PadInput& input);
  void Hold(std::uint32_t buttons) { Set({.buttons = buttons}); }
  void Release() { Set({}); }

  // The next read does not return until Unstick. Other handles are served as usual.
  void StickNextRead();
  bool read_is_stuck() const;
  void Unstick();

  // The output reports received so far, which are then forgotten.
  std::vector<Bytes> TakeOutput();
  int feature_requests() const;

 private:
  std::shared_ptr<FakeDevice> device_;
};

int OpenHidHandles();
bool IsHidapiInitialised();

}  // namespace cvn::test
