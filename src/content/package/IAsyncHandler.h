#pragma once

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

/// A running asynchronous file job. Its owner polls it from the main thread; the job reports its end to
/// the callback it was given.
class IAsyncHandler : public Extends<IAsyncHandler, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual bool isRunning() const = 0;
  /// The result of the last finished run.
  virtual bool isSuccess() const = 0;
  /// 0 to 1.
  virtual float GetProgress() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace quillon
