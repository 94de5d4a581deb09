/*
 * Exposes GamepadMonitor as flat functions behind a guard of its own, so it is created, run and
 * destroyed apart from the mapping core. CvnMonitorInit creates the object, and CvnMonitorStart
 * then sets its worker going. The callback lives in g_monitor_callback, outside the guarded
 * object, so the host may set it before CvnMonitorInit. Control and SetActiveDevice hold what the
 * run-state calls and the device choices have in common.
 */
#include <functional>
#include <string>

#include "api/corvane.h"
#include "api/export_guard.h"
#include "common/log.h"
#include "device/gamepad_monitor_win32.h"

namespace cvn {
namespace {

constexpr char kTag[] = "CvnMonitor";

// Ties the monitor's event numbers to the public ones, so that a value means the same in both.
// Changing one side alone stops the build.
static_assert(int{kDeviceConnected} == kCvnDeviceConnected &&
              int{kDeviceDisconnected} == kCvnDeviceDisconnected &&
              int{kInputChanged} == kCvnInputChanged);

constinit ExportGuard<GamepadMonitor> g_monitor(kTag);

// Speaks up only for a callback that is set, so clearing it is silent. If the callback comes
// before CvnMonitorInit, the line is logged by the init, otherwise by the setter.
void AnnounceCallback() {
  if (g_monitor_callback) Log(kInfo, kExportsTag, "设置设备监听回调");
}

// Runs an operation that fails only for being out of turn, which `warning` then says.
bool Control(const char* name, const char* refusal, bool (GamepadMonitor::*operation)(),
             const char* warning) {
  // Two failures are told apart: `refusal` is for a missing monitor, `warning` for an operation
  // that returns false, as when CvnMonitorStart finds the worker already running.
  return g_monitor.Call(name, refusal, false, [&](GamepadMonitor& monitor) {
    if (std::invoke(operation, monitor)) return true;
    Log(kWarn, kTag, "%s", warning);
    return false;
  });
}

bool SetActiveDevice(const char* name, bool (GamepadMonitor::*choose)(const std::string&),
                     const char* text, const char* error_if_empty) {
  return g_monitor.Call(name, "未初始化，无法设置活跃设备", false, [&](GamepadMonitor& monitor) {
    // Tested before `choose` is called, because that builds a std::string from `text`, which is
    // undefined for null.
    if (text && *text) return std::invoke(choose, monitor, text);
    Log(kError, kTag, "%s", error_if_empty);
    return false;
  });
}

}  // namespace
}  // namespace cvn

using cvn::g_monitor;
using cvn::GamepadMonitor;

void CvnSetMonitorCallback(CvnMonitorCallback callback) {
  cvn::g_monitor_callback = callback;
  if (g_monitor.has_object()) cvn::AnnounceCallback();
}

bool CvnMonitorInit() {
  // The lambda only logs and succeeds; starting the worker is left to CvnMonitorStart.
  return g_monitor.Create(__func__, "重复调用 CvnMonitorInit", [](GamepadMonitor&) {
    cvn::AnnounceCallback();
    cvn::Log(cvn::kInfo, cvn::kTag, "手柄监听器已初始化");
    return true;
  });
}

bool CvnMonitorShutdown() {
  if (!g_monitor.Destroy(__func__, "未初始化，无法销毁", &GamepadMonitor::Stop)) return false;
  cvn::Log(cvn::kInfo, cvn::kTag, "手柄监听器已销毁");
  return true;
}

bool CvnMonitorStart() {
  return cvn::Control(__func__, "未初始化，无法启动", &GamepadMonitor::Start, "工作线程已在运行");
}

bool CvnMonitorStop() {
  return cvn::Control(__func__, "未初始化，无法停止", &GamepadMonitor::Stop, "工作线程未在运行");
}

bool CvnMonitorPause() {
  return cvn::Control(__func__, "未初始化，无法暂停", &GamepadMonitor::Pause,
                      "工作线程未在运行，无法暂停");
}

bool CvnMonitorResume() {
  return cvn::Control(__func__, "未初始化，无法恢复", &GamepadMonitor::Resume,
                      "工作线程未在运行，无法恢复");
}

RunState CvnMonitorGetState() {
  // Being uninitialised is itself a valid answer here, so no refusal text goes with it.
  return g_monitor.Call(__func__, nullptr, kCvnNotInitialised, cvn::RunStateOf<GamepadMonitor>);
}

int32_t CvnMonitorGetDeviceCount() {
  return g_monitor.Call(__func__, "未初始化，无法获取设备数量", -1,
                        &GamepadMonitor::GetDeviceCount);
}

const char* CvnMonitorGetDeviceList() {
  return g_monitor.Call(__func__, "未初始化，无法获取设备列表", "[]",
                        &GamepadMonitor::GetDeviceListJson);
}

bool CvnMonitorSetActiveDeviceByType(const char* type) {
  return cvn::SetActiveDevice(__func__, &GamepadMonitor::SetActiveDeviceByType, type,
                              "设置活跃设备失败: device_type 为空");
}

bool CvnMonitorSetActiveDeviceById(const char* stable_id) {
  return cvn::SetActiveDevice(__func__, &GamepadMonitor::SetActiveDeviceById, stable_id,
                              "设置活跃设备失败: stable_id 为空");
}

const char* CvnMonitorGetActiveDevice() {
  return g_monitor.Call(__func__, "未初始化，无法获取活跃设备", "{}",
                        &GamepadMonitor::GetActiveDeviceJson);
}
