#pragma once
/// The node kinds that act on the scene itself: object activation, tree shaking, tree animation and the
/// blend between scene look presets.

#include <optional>
#include <string>
#include <vector>

#include "environment/nodes/EnviromentBase.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/gpuanim/InstancedAnimationManager.h"
#include "platform/gpuanim/InstancedAnimator.h"

namespace quillon {

/// Where the activation node finds the objects it switches: below the scene root, below the top-level
/// "game" object, or below the top-level object named by `otherParentName`.
enum class EnviromentActiveType : int32_t { Root = 0, Game = 1, Other = 2 };
const TypeInfo& DescribeType(TypeTag<EnviromentActiveType>);

/// Switches objects (or their animators) on or off while its process owns the look; with
/// `enableDuration` it switches them back after its length.
class EnviromentObjActive final : public Extends<EnviromentObjActive, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void ExecuteImmediately() override;

  EnviromentActiveType rootType = EnviromentActiveType::Root;
  NullableString otherParentName;
  /// Slash paths below the root; none when absent.
  std::vector<std::string> activeObjPaths;
  bool useAnimator = false, active = false, enableDuration = false;

 protected:
  void OnExcute() override;
  void OnUpdate(float delta) override;

 private:
  /// Finds the objects, switches them to `active` and, with `enableDuration`, starts the timer; a
  /// window of no length acts once and finishes.
  void StartStep();
  void FindObjects();
  void SwitchTo(bool value);

  Ref<engine::GameObject> root_;
  std::vector<Ref<engine::GameObject>> gobjs_;
  std::vector<Ref<engine::Animator>> animators_;
};

/// Shakes the trees with an animation and a leaf colour, through the tree-shake controller.
class EnviromentShakeTree final : public Extends<EnviromentShakeTree, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void ExecuteImmediately() override;

  engine::Color shakeColor;
  std::string animName;

 protected:
  void OnExcute() override { ChangeShakeTree(animName, shakeColor); }

 private:
  void ChangeShakeTree(const std::string& name, engine::Color color);
};

/// Plays one animation on every tree: cross-faded on instanced trees, as a trigger on animated ones.
class EnviromentTreeAnimator final : public Extends<EnviromentTreeAnimator, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void ExecuteImmediately() override;
  void Dtor() override;

  std::string animationName;

 protected:
  void OnExcute() override;

 private:
  Ref<gpuanim::InstancedAnimationManager> aiMgr_;
  std::vector<Ref<gpuanim::InstancedAnimator>> aiList_;
  std::vector<Ref<engine::Animator>> animatorArr_;
};

/// Blends the scene look presets from their current look to the preset `effectName` over its length,
/// through a temporary preset that it removes when it ends or is cancelled.
class EnviromentSceneEffect final : public Extends<EnviromentSceneEffect, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void ExecuteImmediately() override;

  NullableString effectName;

 protected:
  void OnExcute() override;
  void OnUpdate(float delta) override;
  void OnFinish() override { RemoveSnapshot(); }
  void OnCancel() override;

 private:
  void CreateSnapshot();
  void RemoveSnapshot();

  NullableString currentEffect_;
};

}  // namespace quillon
