/*
 * Walks a previewed character from the keyboard and keeps its animation in step with the motion.
 * Attach runs Init, which stores the node and camera and has RefreshCC find the capsule and
 * animator; Update does nothing until that has happened. Each frame the keys become a direction,
 * the animation is driven, and Walk moves the capsule last.
 */
#include "gameplay/preview/PlayerEditorMode.h"

#include "platform/engine/frame/Application.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

// The type is built once, on the first call. Fields are registered under string names, so renaming
// a member does not rename its field.
const TypeInfo& PlayerEditorMode::StaticType() {
  static const TypeInfo type =
      ClassBuilder<PlayerEditorMode, engine::Behaviour>("PlayerEditorMode")
          .Field("thisAni", &PlayerEditorMode::thisAni, FieldFlags::SerializeField)
          .Field("moveSpeed", &PlayerEditorMode::moveSpeed, FieldFlags::SerializeField)
          .Field("idleName", &PlayerEditorMode::idleName, FieldFlags::SerializeField)
          .Field("runName", &PlayerEditorMode::runName, FieldFlags::SerializeField)
          .Build();
  return type;
}

Ref<PlayerEditorMode> PlayerEditorMode::Attach(const Ref<engine::GameObject>& charactorthisgObj,
                                               const Ref<engine::Transform>& cameraTran) {
  Ref<PlayerEditorMode> mode = charactorthisgObj->GetOrAddComponent<PlayerEditorMode>();
  mode->Init(charactorthisgObj, cameraTran);
  return mode;
}

void PlayerEditorMode::Init(const Ref<engine::GameObject>& character, const Ref<engine::Transform>& camera) {
  thisgObj = character;
  thisTran = character->GetTransform();
  cameraTran = camera;
  RefreshCC();
}

// Needs `thisgObj` and `thisTran`, which Init sets first. Taking the current position as the
// previous one keeps the distance from an older place out of the next speed measurement.
void PlayerEditorMode::RefreshCC() {
  characterController = thisgObj->GetComponent<engine::CharacterController>();
  if (!characterController) {
    characterController = thisgObj->AddComponent<engine::CharacterController>();
    characterController->height = 2;
    characterController->radius = 0.4f;
    characterController->center = {0, 1, 0};
  }
  // A character without children leaves `animator` as it was.
  if (thisTran->ChildCount() > 0) animator = thisTran->GetChild(0)->GetComponent<engine::Animator>();
  preFramePosition = thisTran->Position();
}

void PlayerEditorMode::SetCCPosition(Vector3 position) { thisTran->SetPosition(position); }

void PlayerEditorMode::Update() {
  if (!thisTran) return;
  const float dt = engine::Time::DeltaTime();
  // Opposite keys cancel: A with D gives x = 0, and if nothing else is held the character counts
  // as standing.
  moveDirection = {(Input::GetKey(KeyCode::A) ? -1.0f : 0.0f) + (Input::GetKey(KeyCode::D) ? 1.0f : 0.0f),
                   (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) + (Input::GetKey(KeyCode::S) ? -1.0f : 0.0f)};
  const bool moving = moveDirection.SqrMagnitude() > 0;
  if (thisAni) SampleClips(dt, moving);
  if (animator && animator->runtimeAnimatorController()) DriveAnimator(dt, moving);
  if (moving) Walk(dt);
}

// Runs before Walk, so the distance measured here is the one covered since the last sample, not
// the step about to be made.
void PlayerEditorMode::SampleClips(float dt, bool moving) {
  const Vector3 position = thisTran->Position();
  // A frame of no length measures nothing: the last speed stays.
  if (dt > 0) {
    const float measured = (position - preFramePosition).Magnitude() / dt;
    // With `preSpeed` 0, a measured 5 units per second and dt 0.02, the blend is 0.2 and the
    // result 1; anything higher is cut to 1.
    preSpeed = engine::Mathf::Clamp01(engine::Mathf::Lerp(preSpeed, measured, kFollowRate * dt));
  }
  preFramePosition = position;
  time += dt;
  if (!moving && thisAni->IsPlaying(runName)) thisAni->Stop(runName);
  const Ref<engine::AnimationState> state = thisAni->GetState(moving ? runName : idleName);
  if (!state) return;
  // Restarts from 0 and drops the overshoot. Both clips share the one `time`.
  if (time > state->length()) time = 0;
  state->speed = preSpeed;
  state->time = time;
  state->weight = 1;
  // Enabled just for Sample, so the pose comes from the time set here and the state is not left
  // running afterwards.
  state->enabled = true;
  thisAni->Sample();
  state->enabled = false;
}

void PlayerEditorMode::DriveAnimator(float dt, bool moving) {
  // Testing the stored "MoveSpeed" limits the trigger to the change from moving to standing;
  // setting it to 0 closes this branch for the next frames.
  if (!moving && animator->GetFloat("MoveSpeed") > 0) {
    animator->SetTrigger("IsFighting");
    animator->SetFloat("MoveSpeed", 0);
    animator->SetFloat("DirZ", 0);
  } else if (moving && animator->GetFloat("MoveSpeed") == 0) {
    animator->SetFloat("MoveSpeed", 1);
    animator->SetFloat("DirZ", 0);
  }
  // Outside play mode the animator is switched off and stepped by hand with this frame's dt.
  if (!engine::Application::IsPlaying()) {
    animator->SetEnabled(false);
    animator->Update(dt);
  }
}

void PlayerEditorMode::Walk(float dt) {
  // W walks away from the camera: the input turns by the camera's yaw.
  const float yaw = cameraTran ? cameraTran->EulerAngles().y : 0.0f;
  // With a yaw of 90, W gives (0, 0, 1), which turns to (1, 0, 0).
  const Vector3 wanted = engine::Quaternion::Euler(0, yaw, 0) * Vector3(moveDirection.x, 0, moveDirection.y);
  thisTran->SetRotation(engine::Quaternion::Slerp(
      thisTran->Rotation(), engine::Quaternion::LookRotation(wanted), kFollowRate * dt));
  if (const Ref<engine::CharacterController> capsule = characterController) {
    // Moves along the current facing, not `wanted`, so the path curves while the character turns.
    // Facing has unit length, so W with D is no faster than W alone.
    const Vector3 forward = thisTran->Forward() * (dt * moveSpeed);
    capsule->Move({forward.x, -kDrop, forward.z});
  }
  ccPositionY = thisTran->Position().y;
}

}  // namespace quillon
