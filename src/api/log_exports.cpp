/*
 * Stores the host's log callback and threshold; a level outside 0 to 4 leaves the old threshold
 * standing.
 */
#include "api/corvane.h"
#include "api/export_guard.h"
#include "common/log.h"

void CvnSetLogCallback(CvnLogCallback callback) { cvn::g_log_callback = callback; }

void CvnSetLogLevel(int32_t level) {
  if (level < cvn::kDebug || level > cvn::kLogLevelSilent) {
    cvn::Log(cvn::kWarn, cvn::kExportsTag, "无效的日志级别: %d（有效范围 0~4）", level);
    return;
  }
  cvn::g_log_level = level;
}
