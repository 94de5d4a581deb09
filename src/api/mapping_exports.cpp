/*
 * Exposes the mapping core as flat functions that share one guard, g_core. CvnInit creates the
 * core behind it and CvnShutdown destroys it, and every call in between reaches the core through
 * that guard. Each call passes along a refusal text and a failure value that suits its return
 * type, such as false, -1, "[]" or "{}". Operations that change something go through Timed, as
 * does the device list, while the other queries call the guard directly.
 */
#include "api/mapping_exports.h"

#include <cstdlib>
#include <functional>

#include "api/corvane.h"
#include "api/export_guard.h"
#include "common/log.h"
#include "common/scoped_timer.h"
#include "runtime/corvane_core.h"

namespace cvn {
namespace {

// constinit has the guard ready before any dynamic initialiser runs, so no caller can meet it half
// built.
constinit ExportGuard<CorvaneCore> g_core(kExportsTag);

// Calls the core inside a timer that bears the export's name.
template <typename Result, typename Operation, typename... Arguments>
Result Timed(const char* name, const char* refusal, Result failure, Operation operation,
             Arguments... arguments) {
  // Started before the guard is entered, so the logged time includes what the guard itself spends,
  // and a refused call is timed too.
  const ScopedTimer timer(kExportsTag, name);
  return g_core.Call(name, refusal, failure,
                     [&](CorvaneCore& core) { return std::invoke(operation, core, arguments...); });
}

// Never touches the core, so the answer is the same false before and after CvnInit.
bool RefuseSceneRecognition(const char* name) {
  Log(kError, kExportsTag, "%s: 场景模块未启用", name);
  return false;
}

}  // namespace

// DllMain runs this on DLL_PROCESS_DETACH. The level has to be set before the guard is entered: at
// the silent level 4 even kError, which is 3, is dropped before the callback or the file is looked
// at.
void ReleaseInputAtProcessExit() {
  // The callback's module may be gone, and a killed thread may hold the log file.
  g_log_level = kLogLevelSilent;
  g_core.Call(__func__, nullptr, false, [](CorvaneCore& core) {
    core.ReleaseInputAtProcessExit();
    return true;
  });
}

}  // namespace cvn

using cvn::CorvaneCore;
using cvn::g_core;
using cvn::Timed;

bool CvnInit() {
  // Create and Destroy are separate entries of the guard, so Timed, which goes through Call,
  // cannot serve here.
  const cvn::ScopedTimer timer(cvn::kExportsTag, __func__);
  return g_core.Create(__func__, "重复调用 CvnInit", &CorvaneCore::Init);
}

bool CvnShutdown() {
  const cvn::ScopedTimer timer(cvn::kExportsTag, __func__);
  return g_core.Destroy(__func__, "未初始化，无法销毁", &CorvaneCore::Shutdown);
}

bool CvnLoadConfig(const char* path) {
  return Timed(__func__, "未初始化，无法加载配置", false, &CorvaneCore::LoadConfig, path);
}

const char* CvnGetActiveConfig() {
  return g_core.Call(__func__, "未初始化，无法获取配置路径", "", &CorvaneCore::GetActiveConfig);
}

bool CvnIsConfigLoaded() {
  return g_core.Call(__func__, "未初始化，无法查询配置状态", false, &CorvaneCore::IsConfigLoaded);
}

// The failure value is -1 because 0 is a valid count.
int32_t CvnGetDeviceCount() {
  return g_core.Call(__func__, "未初始化，无法获取设备数量", -1, &CorvaneCore::GetDeviceCount);
}

const char* CvnGetDeviceList() {
  return Timed(__func__, "未初始化，无法获取设备列表", "[]", &CorvaneCore::GetDeviceList);
}

bool CvnSetActiveDeviceByType(const char* type) {
  return Timed(__func__, "未初始化，无法设置活跃设备", false, &CorvaneCore::SetActiveDeviceByType,
               type);
}

bool CvnSetActiveDeviceById(const char* stable_id) {
  return Timed(__func__, "未初始化，无法设置活跃设备", false, &CorvaneCore::SetActiveDeviceById,
               stable_id);
}

const char* CvnGetActiveDevice() {
  return g_core.Call(__func__, "未初始化，无法获取活跃设备", "{}", &CorvaneCore::GetActiveDevice);
}

bool CvnSetTargetProcess(uint32_t pid) {
  return Timed(__func__, "未初始化，无法设置目标进程", false, &CorvaneCore::SetTargetProcess, pid);
}

uint32_t CvnGetTargetProcess() {
  return g_core.Call(__func__, "未初始化，无法获取目标进程", 0U, &CorvaneCore::GetTargetProcess);
}

bool CvnStart() { return Timed(__func__, "未初始化，无法启动映射", false, &CorvaneCore::Start); }

bool CvnStop() { return Timed(__func__, "未初始化，无法停止映射", false, &CorvaneCore::Stop); }

bool CvnPause() { return Timed(__func__, "未初始化，无法暂停映射", false, &CorvaneCore::Pause); }

bool CvnResume() { return Timed(__func__, "未初始化，无法恢复映射", false, &CorvaneCore::Resume); }

RunState CvnGetState() {
  return g_core.Call(__func__, "未初始化，无法获取状态", kCvnNotInitialised,
                     cvn::RunStateOf<CorvaneCore>);
}

// The null test sits inside the guarded call, so without a core a null argument is refused for the
// missing CvnInit first. An empty string is not null and does reach the core.
bool CvnOnSceneNotify(const char* json) {
  return Timed(__func__, "未初始化，无法处理场景通知", false, [json](CorvaneCore& core) {
    if (json) return core.OnSceneNotify(json);
    cvn::Log(cvn::kError, cvn::kExportsTag, "CvnOnSceneNotify: 参数为空");
    return false;
  });
}

bool CvnExtractRedBox() { return cvn::RefuseSceneRecognition(__func__); }

bool CvnExtractRoi() { return cvn::RefuseSceneRecognition(__func__); }

// Only for memory from the C runtime that this module uses; null does nothing. The texts that the
// queries return must not come here, since they may be literals such as "[]".
void CvnFreeBuffer(void* buffer) { std::free(buffer); }
