#pragma once
/// Sets an animator's jump flag while its avatar stands at or above a fixed height.

#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Checks every second engine frame and writes the flag only when it changes. Main thread.
class CheckInAir final : public Extends<CheckInAir, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Animator> animator;       ///< the first in the own hierarchy, at wake
  std::string cfg_szIsJump = "IsJump";  ///< the animator's boolean parameter
  bool m_bLastInAir = false;
  bool m_bCurInAir = false;
  float cfg_horizontalPlane = 3.5f;  ///< height at or above which the avatar is in the air

  void setHorizontalPlane(float fHorizontal) { cfg_horizontalPlane = fHorizontal; }

  void Awake() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
