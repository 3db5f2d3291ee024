#pragma once
/// A keyboard mover for previewing a character: W, A, S, D walk it relative to the camera.

#include <string>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/physics/CharacterController.h"

namespace quillon {

/// Moves through a character capsule and drives either a clip player (idle or run, sampled at the
/// measured speed) or an animator. Reads the keyboard directly; only the preview scenes attach it. Main
/// thread.
class PlayerEditorMode final : public Extends<PlayerEditorMode, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// How fast speed and facing follow, per second.
  static constexpr float kFollowRate = 10;
  /// The downward step each moving frame, which the ground stops.
  static constexpr float kDrop = 10;

  /// Gets or adds the component on the character and readies it.
  static Ref<PlayerEditorMode> Attach(const Ref<engine::GameObject>& charactorthisgObj,
                                      const Ref<engine::Transform>& cameraTran);

  Ref<engine::Transform> thisTran;
  Ref<engine::GameObject> thisgObj;
  Ref<engine::CharacterController> characterController;
  Ref<engine::Animator> animator;
  /// The clip player, set on the preview scene.
  Ref<engine::Animation> thisAni;
  engine::Vector2 moveDirection;
  float ccPositionY = 0;
  float moveSpeed = 5;
  engine::Vector3 preFramePosition;
  /// Speed measured last frame, 0 to 1, played as the clip's speed.
  float preSpeed = 0;
  /// The clip player's states for standing and running.
  std::string idleName;
  std::string runName;
  Ref<engine::Transform> cameraTran;
  float time = 0;

  /// Uses the character's capsule or adds one of height 2, radius 0.4 around (0, 1, 0), and takes the
  /// animator of the first child.
  void RefreshCC();
  void SetCCPosition(engine::Vector3 position);

  void Update() override;

 private:
  void Init(const Ref<engine::GameObject>& character, const Ref<engine::Transform>& camera);
  void SampleClips(float dt, bool moving);
  void DriveAnimator(float dt, bool moving);
  void Walk(float dt);
};

}  // namespace quillon
