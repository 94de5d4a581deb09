#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "api/corvane.h"
#include "common/log.h"
#include "common/no_throw.h"

namespace cvn {

inline constexpr char kExportsTag[] = "CvnExports";

// Holds the one object behind a family of exports, and stands between it and the host: it refuses
// calls while there is no object, and lets no exception out. `name` is always the export's, for the
// log, and the function to run may be a pointer to a member.
//
// It has no destructor on purpose. When a host exits without shutting down, the object's threads
// have been killed at arbitrary points, and taking it apart could only hang or crash.
template <typename Object>
class ExportGuard {
 public:
  explicit constexpr ExportGuard(const char* tag) : tag_(tag) {}

  bool has_object() const { return object_ != nullptr; }

  // Makes the object and runs `init(object)`, which gives the result. While there is one already,
  // logs `refusal` instead. An object whose `init` fails is not kept.
  template <typename Init>
  bool Create(const char* name, const char* refusal, Init&& init) {
    if (has_object()) return Refuse(refusal, false);
    bool created = false;
    NoThrow(tag_, name, [&] {
      auto object = std::make_unique<Object>();
      created = std::invoke(init, *object);
      if (created) object_ = object.release();
    });
    return created;
  }

  // Runs `shut_down(object)` and then destroys the object. Without one, logs `refusal` instead.
  template <typename ShutDown>
  bool Destroy(const char* name, const char* refusal, ShutDown&& shut_down) {
    return Call(name, refusal, false, [&](Object& object) {
      std::invoke(shut_down, object);
      const std::unique_ptr<Object> last_owner(object_.exchange(nullptr));
      return true;
    });
  }

  // The result of `work(object)`. Gives `failure` when that throws, and when there is no object,
  // which logs `refusal` unless that is null.
  template <typename Result, typename Work>
  Result Call(const char* name, const char* refusal, Result failure, Work&& work) const {
    Object* const object = object_;
    if (!object) return Refuse(refusal, failure);
    Result result = failure;
    NoThrow(tag_, name, [&] { result = std::invoke(work, *object); });
    return result;
  }

 private:
  template <typename Result>
  Result Refuse(const char* refusal, Result failure) const {
    if (refusal) Log(kError, tag_, "%s", refusal);
    return failure;
  }

  const char* tag_;
  std::atomic<Object*> object_ = nullptr;
};

// The state of the core or of the monitor, as the host is told it.
template <typename Object>
RunState RunStateOf(const Object& object) {
  if (!object.IsRunning()) return kCvnStopped;
  return object.IsSuspended() ? kCvnPaused : kCvnRunning;
}

}  // namespace cvn
