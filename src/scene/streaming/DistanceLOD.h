#pragma once
/// Streams its own object in the tree that suits a visible distance.

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// At creation adds a scene object that switches the whole object: above 60 m the High tree, above 30 m
/// Middle, otherwise Low. Main thread.
class DistanceLOD final : public Extends<DistanceLOD, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Metres; set in the editor.
  float visibleDistance = 10;

  void Awake() override;
};

}  // namespace quillon
