#pragma once
/// The avatar the animation benches build by the thousand: an object whose model child runs a walking
/// controller, and the avatar animation that drives it.

#include "gameplay/animation/AvatarAnimation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// One layer of two states, "idle" and "run", switched on "MoveSpeed" passing 0.5.
inline Ref<engine::AnimatorController> Locomotion() {
  using Mode = engine::AnimatorConditionMode;
  auto controller = MakeRef<engine::AnimatorController>();
  controller->AddParameter("MoveSpeed", engine::AnimatorControllerParameterType::Float);
  controller->AddParameter("DirZ", engine::AnimatorControllerParameterType::Float);
  engine::AnimatorControllerLayer base;
  base.name = "Base";
  engine::AnimatorState idle{.name = "idle"};
  idle.transitions.push_back({.destination = "run", .conditions = {{Mode::Greater, "MoveSpeed", 0.5f}}});
  engine::AnimatorState run{.name = "run", .length = 0.8f};
  run.transitions.push_back(
      {.destination = "idle", .conditions = {{Mode::Less, "MoveSpeed", 0.5f}}, .duration = 0.2f});
  base.states = {idle, run};
  controller->layers = {base};
  return controller;
}

/// A new object named `name` at `position`, with a model child whose animator runs `controller`.
inline Ref<AvatarAnimation> MakeAvatar(const char* name, const Ref<engine::AnimatorController>& controller,
                                       engine::Vector3 position = {}) {
  Ref<engine::GameObject> root = engine::GameObject::Create(name);
  root->GetTransform()->SetPosition(position);
  Ref<engine::GameObject> model = engine::GameObject::Create("model");
  model->GetTransform()->SetParent(root->GetTransform());
  model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
  Ref<AvatarAnimation> avatar = root->AddComponent<AvatarAnimation>();
  avatar->SetModel(model);
  return avatar;
}

}  // namespace quillon
