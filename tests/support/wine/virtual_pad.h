#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/pads/pad_model.h"
#include "support/wine/unique_fd.h"

namespace cvn::test {

// A pad that Wine sees as a HID device. It is plugged in when made and pulled when destroyed, and
// streams its model's reports in between. Works only inside scripts/with-wine.
class VirtualPad {
 public:
  explicit VirtualPad(std::unique_ptr<PadModel> model);
  ~VirtualPad();

  // Both return once Wine's driver has noticed; programs hear of it a little later. A pad that is
  // plugged in again has the same device path as before. Wine can lose a change that comes while
  // it is busy with the last one, so let a program see a pad before pulling it.
  void Plug();
  void Pull();

  // Reports the new input at once, and from then on.
  void Set(const PadInput& input);
  void Hold(std::uint32_t buttons) { Set({.buttons = buttons}); }
  void Release() { Set({}); }

  // The output reports received so far, which are then forgotten.
  std::vector<Bytes> TakeOutput();

 private:
  void Stream(const std::stop_token& stop);
  void Send(const Bytes& report) const;

  std::filesystem::path plugged_folder_;
  std::filesystem::path pulled_folder_;
  UniqueFd listener_;

  std::mutex mutex_;  // Guards the members below, but for the thread.
  std::unique_ptr<PadModel> model_;
  PadInput input_;
  std::vector<Bytes> output_;
  UniqueFd connection_;
  std::jthread streamer_;
};

}  // namespace cvn::test
