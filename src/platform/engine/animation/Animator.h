#pragma once
/// The component that animates a model's hierarchy from its controller.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Holds the bindings from its animated properties to the objects below it; Rebind looks them up again
/// after the hierarchy or its meshes changed. Main thread.
class Animator final : public Extends<Animator, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Looks the bindings up again.
  void Rebind() { ++rebinds_; }
  /// How often the bindings were looked up again.
  uint32_t RebindCount() const noexcept { return rebinds_; }

 private:
  uint32_t rebinds_ = 0;
};

}  // namespace quillon::engine
