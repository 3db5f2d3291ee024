#pragma once

#include "base/TypeInfo.h"

namespace quillon {

/// A store platform's SDK as the SDK manager drives it. Main thread.
class ISDK : public Extends<ISDK, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual bool InitSDK() = 0;
  /// Once a frame.
  virtual void UpdateSDK() = 0;
  /// At quit or when the manager goes; results still on their way are dropped afterwards.
  virtual void FiniSDK() = 0;
};

}  // namespace quillon
