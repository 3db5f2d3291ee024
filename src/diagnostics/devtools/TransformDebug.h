#pragma once
/// Copies a transform's values into its own fields every frame, for inspection.

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Targets its own transform unless one is set; the rectangle values follow only a UI target. Main
/// thread only.
class TransformDebug final : public Extends<TransformDebug, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  engine::Vector3 position, localPosition;
  /// Euler degrees.
  engine::Vector3 rotation, localRotation;
  engine::Vector3 scale, localScale;
  bool isRectTransform = false;
  engine::Vector2 anchoredPosition;
  engine::Vector3 anchoredPosition3D;
  engine::Vector2 anchorMax, anchorMin, offsetMax, offsetMin, pivot;
  engine::Rect rect;
  engine::Vector2 sizeDelta;

  void Start() override;
  void Update() override;
};

}  // namespace quillon
