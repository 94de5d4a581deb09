#include "device/stable_id.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "common/log.h"

namespace cvn {
namespace {

constexpr char kTag[] = "DeviceManager";

// The ways in which paths spell the two ids, in any letter case. A ? stands for a hex digit, and
// the last four are the id. USB paths have "vid_054c&pid_09cc"; Bluetooth paths have
// "_vid&0002054c_pid&09cc", where 0002 says who assigned the vendor id.
constexpr std::string_view kVendorPatterns[] = {"VID_????", "_VID&????????", "_VID&????"};
constexpr std::string_view kProductPatterns[] = {"PID_????", "_PID&????"};
constexpr std::size_t kIdDigits = 4;

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Fits(char c, char pattern) {
  return pattern == '?' ? (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') : c == pattern;
}

// The id of the leftmost match, where the earlier pattern wins; empty without one.
std::string FindId(std::string_view upper_path, std::span<const std::string_view> patterns) {
  for (std::string_view rest = upper_path; !rest.empty(); rest.remove_prefix(1)) {
    for (const std::string_view pattern : patterns) {
      const std::string_view candidate = rest.substr(0, pattern.size());
      if (std::ranges::equal(candidate, pattern, Fits)) {
        return std::string(candidate.substr(candidate.size() - kIdDigits));
      }
    }
  }
  return {};
}

// The third of the fields that # separates; empty without one.
std::string FindInstance(std::string_view path) {
  for (int skipped = 0; skipped < 2; ++skipped) {
    const std::size_t separator = path.find('#');
    if (separator == std::string_view::npos) return {};
    path.remove_prefix(separator + 1);
  }
  return std::string(path.substr(0, path.find('#')));
}

}  // namespace

std::string BuildHidStableId(const std::string& path) {
  std::string upper_path = path;
  std::ranges::transform(upper_path, upper_path.begin(), ToUpper);
  const std::string vendor = FindId(upper_path, kVendorPatterns);
  const std::string product = FindId(upper_path, kProductPatterns);
  const std::string instance = FindInstance(path);

  if (vendor.empty() || product.empty() || instance.empty()) {
    Log(kWarn, kTag, "BuildHidStableId 解析失败，降级使用完整路径: \"%s\"", path.c_str());
    return "hid:" + path;
  }
  return "hid:" + vendor + ":" + product + ":" + instance;
}

}  // namespace cvn
