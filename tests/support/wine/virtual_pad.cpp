#include "support/wine/virtual_pad.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/eventually.h"

namespace cvn::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxReportSize = 1024;

bool WaitFor(const UniqueFd& socket, short events, Clock::duration timeout) {
  pollfd request = {socket.get(), events, 0};
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
  return poll(&request, 1, static_cast<int>(std::max<std::int64_t>(milliseconds, 0))) > 0;
}

bool IsAllRead(const UniqueFd& socket) {
  int unread = 0;
  Checked(ioctl(socket.get(), SIOCOUTQ, &unread), "ioctl");
  return unread == 0;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary) << std::string(bytes.begin(), bytes.end());
}

void Describe(const HidIdentity& identity, const std::string& serial, const fs::path& folder) {
  // Always bus 3, USB, whatever the reports look like: Wine's Bluetooth paths can crash its driver.
  char id[sizeof "0003:00000000:00000000"];
  std::snprintf(id, sizeof id, "0003:%08X:%08X", identity.vendor_id, identity.product_id);
  std::ofstream(folder / "uevent")
      << "HID_ID=" << id << "\nHID_NAME=" << identity.name << "\nHID_UNIQ=" << serial << "\n";
  WriteFile(folder / "descriptor", identity.report_descriptor);
  for (const auto& [report_id, report] : identity.feature_reports) {
    char name[sizeof "feature-00"];
    std::snprintf(name, sizeof name, "feature-%02x", report_id);
    WriteFile(folder / name, report);
  }
}

UniqueFd Listen(const fs::path& path) {
  UniqueFd listener(Checked(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0), "socket"));
  sockaddr_un address = {AF_UNIX, {}};
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  Checked(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), "bind");
  Checked(listen(listener.get(), 1), "listen");
  return listener;
}

}  // namespace

VirtualPad::VirtualPad(std::unique_ptr<PadModel> model) : model_(std::move(model)) {
  const char* const root = std::getenv("VHID_DIR");
  if (!root) throw std::runtime_error("run this inside scripts/with-wine");
  // Every test starts from the same serial number: the prefix remembers each device that it has
  // ever seen, and with a hundred of them an enumeration takes most of a second.
  static std::atomic<int> count = 0;
  const std::string serial = "pad" + std::to_string(count++);
  const std::string name = std::to_string(getpid()) + "-" + serial;
  plugged_folder_ = fs::path(root) / name;
  pulled_folder_ = fs::path(root).parent_path() / name;

  fs::create_directory(pulled_folder_);
  Describe(model_->identity(), serial, pulled_folder_);
  listener_ = Listen(pulled_folder_ / "io");
  Plug();
}

VirtualPad::~VirtualPad() {
  if (streamer_.joinable()) Pull();
  fs::remove_all(pulled_folder_);
}

void VirtualPad::Plug() {
  fs::rename(pulled_folder_, plugged_folder_);
  if (!WaitFor(listener_, POLLIN, kPatience)) throw std::runtime_error("Wine ignores the pad");
  const std::lock_guard lock(mutex_);
  connection_ =
      UniqueFd(Checked(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC), "accept"));
  // The driver begins to read once it has started the device, and may not survive a pull before
  // then.
  Send(model_->InputReport(input_));
  if (!Eventually([this] { return IsAllRead(connection_); })) {
    throw std::runtime_error("Wine does not read the pad");
  }
  streamer_ = std::jthread([this](const std::stop_token& stop) { Stream(stop); });
}

void VirtualPad::Pull() {
  streamer_ = {};
  fs::rename(plugged_folder_, pulled_folder_);
  // The driver closes its end only when it next wakes, which the half-closed socket sees to.
  shutdown(connection_.get(), SHUT_WR);
  WaitFor(connection_, POLLHUP, kPatience);
  const std::lock_guard lock(mutex_);
  connection_ = UniqueFd();
}

void VirtualPad::Set(const PadInput& input) {
  const std::lock_guard lock(mutex_);
  input_ = input;
  Send(model_->InputReport(input_));
}

std::vector<Bytes> VirtualPad::TakeOutput() {
  const std::lock_guard lock(mutex_);
  return std::exchange(output_, {});
}

void VirtualPad::Stream(const std::stop_token& stop) {
  auto next_report = Clock::now();
  while (!stop.stop_requested()) {
    const bool readable = WaitFor(connection_, POLLIN, next_report - Clock::now());
    const std::lock_guard lock(mutex_);
    if (!readable) {
      Send(model_->InputReport(input_));
      next_report = Clock::now() + model_->period();
      continue;
    }
    Bytes report(kMaxReportSize);
    const ssize_t size = recv(connection_.get(), report.data(), report.size(), 0);
    if (size <= 0) return;
    report.resize(size);
    for (const Bytes& answer : model_->Answer(report)) Send(answer);
    output_.push_back(std::move(report));
  }
}

// A report that finds the pad pulled or the socket full is lost, as it would be on a cable.
void VirtualPad::Send(const Bytes& report) const {
  if (report.empty()) return;
  send(connection_.get(), report.data(), report.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

}  // namespace cvn::test
