/*
 * Compares the object's height with a fixed threshold and passes the outcome to an animator flag.
 * Awake clears the flag to match the remembered state, which starts as false, so Update first
 * writes when the object is found in the air.
 */
#include "gameplay/movement/CheckInAir.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& CheckInAir::StaticType() {
  static const TypeInfo type = ClassBuilder<CheckInAir, engine::Behaviour>("Quillon.CheckInAir")
                                   .Field("animator", &CheckInAir::animator)
                                   .Field("cfg_szIsJump", &CheckInAir::cfg_szIsJump)
                                   .Field("cfg_horizontalPlane", &CheckInAir::cfg_horizontalPlane)
                                   .Build();
  return type;
}

void CheckInAir::Awake() {
  animator = GetComponentInChildren<engine::Animator>(true);
  if (animator) animator->SetBool(cfg_szIsJump, false);
}

void CheckInAir::Update() {
  if (engine::Time::FrameCount() % 2 != 0) return;
  // This is world height, not distance to the ground; exactly 3.5 already counts with the default
  // threshold.
  m_bCurInAir = cfg_horizontalPlane <= GetTransform()->Position().y;
  if (m_bCurInAir == m_bLastInAir) return;
  m_bLastInAir = m_bCurInAir;
  if (animator) animator->SetBool(cfg_szIsJump, m_bCurInAir);
}

void CheckInAir::OnDestroyed() {
  animator = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
