#pragma once

#include "common/log.h"

namespace cvn {

// Nothing watches the mapping file: the host asks for each reload. The watcher is always idle, and
// shows only in the line that it writes when the runtime ends.
class ConfigWatcher {
 public:
  ~ConfigWatcher() { Stop(); }

  void Stop() { Log(kDebug, "ConfigWatcher", "监控已停止"); }
};

}  // namespace cvn
