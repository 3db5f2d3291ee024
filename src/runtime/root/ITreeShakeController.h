#pragma once
/// What the root runtime object asks of the trees' weather controller, which lives in a higher folder.

#include "base/TypeInfo.h"

namespace quillon {

/// Made by the factory that start-up installs in GameRuntime. Main thread.
class ITreeShakeController : public Extends<ITreeShakeController, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Collects the trees of the active scene.
  virtual void Init() = 0;
  /// Collects them again after the active scene changed.
  virtual void ReInit() = 0;
  /// Puts the leaf colour found at collection back.
  virtual void RestoreLeafMaterial() = 0;
};

}  // namespace quillon
