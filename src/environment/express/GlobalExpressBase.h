#pragma once
/// The piece that reads one aspect of the scene's global look into a cache and writes a cache back.

#include <string>

#include "base/Ref.h"

namespace quillon {

class CacheEnviromentDataBase;
class GlobalEnvExpressController;

/// Each kind records into and applies from caches of its own kind; the base does nothing. Expressions
/// never own what they drive. Main thread.
class GlobalExpressBase : public Object {
 public:
  /// Set once the expression has found what it drives.
  bool isInit = false;
  /// Scene path of the driven object below the scene root; empty for the shared expressions.
  std::string transformPath;
  /// The controller that made it by name, when one did; not kept alive by the expression.
  WeakRef<GlobalEnvExpressController> ctrl;

  virtual void Init() { isInit = true; }
  virtual void Dtor() {
    isInit = false;
    ctrl = nullptr;
  }
  void SetExpressCtrl(const Ref<GlobalEnvExpressController>& value);
  virtual void SetTransform(std::string path) { transformPath = std::move(path); }
  /// Writes the cache into the scene.
  virtual void Apply(CacheEnviromentDataBase& /*cache*/) {}
  /// Fills the cache from the scene.
  virtual void Record(CacheEnviromentDataBase& /*cache*/) {}
};

}  // namespace quillon
