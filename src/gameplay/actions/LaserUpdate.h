#pragma once
/// A beam drawn between two moving objects.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/renderer/LineRenderer.h"

namespace quillon {

/// Each frame the line runs from one unit above `startTrans` to one unit above `endTrans`; an end whose
/// object is missing keeps its last point. Main thread.
class LaserUpdate final : public Extends<LaserUpdate, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The line renderer on the same object, found at start.
  Ref<engine::LineRenderer> lineRend;
  Ref<engine::Transform> startTrans;
  Ref<engine::Transform> endTrans;
  engine::Vector3 startPos{0, 1, 0};
  engine::Vector3 endPos{10, 1, 10};
  std::vector<engine::Vector3> pos;
  /// Kept for the scripts; the drawing does not use it.
  float width = 1;

  void Start() override;
  void Update() override;

 private:
  void Draw();
};

}  // namespace quillon
