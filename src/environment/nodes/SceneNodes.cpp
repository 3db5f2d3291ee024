/*
 * Acts on scene objects, trees and look presets instead of blending a cache as the base does. The
 * object and preset nodes use the base's lerpTime and frame update as a timer, while the two tree
 * nodes do their work in the start step and register no update. Object and tree changes are made
 * only while IsChangeGlobalExpress holds; the preset node does not ask. Each kind has its own
 * immediate step, which ends in the finished state without waiting for a window.
 */
#include "environment/nodes/SceneNodes.h"

#include "base/Text.h"
#include "core/extensions/TransformExtension.h"
#include "core/time/TimeTool.h"
#include "environment/caches/CacheKinds.h"
#include "environment/express/GlobalShakeTreeExpress.h"
#include "environment/nodes/ISceneEffectBlend.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/SceneManager.h"
#include "scene/utility/Utility.h"

namespace quillon {

// A further value needs a name here and a case in FindObjects.
const TypeInfo& DescribeType(TypeTag<EnviromentActiveType>) {
  static const TypeInfo type = EnumBuilder<EnviromentActiveType>("Quillon.Enviroment.EnviromentActiveType")
                                   .Value("Root", EnviromentActiveType::Root)
                                   .Value("Game", EnviromentActiveType::Game)
                                   .Value("Other", EnviromentActiveType::Other)
                                   .Build();
  return type;
}

// Object activation.

const TypeInfo& EnviromentObjActive::StaticType() {
  using Self = EnviromentObjActive;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentObjActive")
                                   .Field("rootType", &Self::rootType)
                                   .Field("otherParentName", &Self::otherParentName)
                                   .Field("activeObjPaths", &Self::activeObjPaths)
                                   .Field("useAnimator", &Self::useAnimator)
                                   .Field("active", &Self::active)
                                   .Field("enableDuration", &Self::enableDuration)
                                   .Build();
  return type;
}

void EnviromentObjActive::OnExcute() { StartStep(); }

// Without enableDuration the node is left started after the switch, and ExecuteImmediately does
// the finishing itself. With it, a length of 0 finishes at once and the objects stay switched, as
// no timer runs to turn them back.
void EnviromentObjActive::StartStep() {
  FindObjects();
  if (root_) SwitchTo(active);
  if (!enableDuration) return;
  if (durationTime <= 0) {
    Finish();
    return;
  }
  lerpTime = 0;
  RegisterUpdate();
}

void EnviromentObjActive::ExecuteImmediately() {
  StartStep();
  if (enableDuration && durationTime <= 0) return;  // the start step has finished it
  Finish();
}

void EnviromentObjActive::FindObjects() {
  switch (rootType) {
    case EnviromentActiveType::Root:
      root_ = Utility::GetSceneRootObj();
      break;
    case EnviromentActiveType::Game:
      root_ = Utility::GetSceneRootObj("game");
      break;
    case EnviromentActiveType::Other:
      root_ = otherParentName ? Utility::GetSceneRootObj(*otherParentName) : nullptr;
      break;
  }
  // Both lists are rebuilt before the root is checked, so a start without a root keeps nothing
  // from an earlier one. Slots follow activeObjPaths: if the second of two paths is missing,
  // gobjs_ holds the first object and a null, which SwitchTo skips.
  gobjs_.assign(activeObjPaths.size(), nullptr);
  animators_.assign(useAnimator ? activeObjPaths.size() : 0, nullptr);
  if (!root_) return;
  for (size_t i = 0; i < activeObjPaths.size(); ++i) {
    const Ref<engine::Transform> found =
        TransformExtension::FindWithPath(root_->GetTransform(), activeObjPaths[i]);
    if (!found) {
      engine::Debug::LogWarning("Enviroment: ObjActive Not Found->" + activeObjPaths[i]);
      continue;
    }
    gobjs_[i] = found->GetGameObject();
    if (useAnimator) animators_[i] = gobjs_[i]->GetComponent<engine::Animator>();
  }
}

void EnviromentObjActive::SwitchTo(bool value) {
  // Asked at each switch, so a process that has lost the global look during the window does not
  // switch the objects back.
  if (!IsChangeGlobalExpress()) return;
  if (useAnimator) {
    for (const Ref<engine::Animator>& animator : animators_) {
      if (animator) animator->SetEnabled(value);
    }
    return;
  }
  for (const Ref<engine::GameObject>& object : gobjs_) {
    if (object) object->SetActive(value);
  }
}

void EnviromentObjActive::OnUpdate(float delta) {
  // The time is tested before it is advanced, so the end falls on the call after the one that
  // passes the length. With length 1 and scaled steps of 0.5, lerpTime goes 0.5, 1, 1.5, and the
  // fourth call switches back and finishes.
  if (lerpTime <= durationTime) {
    lerpTime += GlobalTimeScale() * delta;
    return;
  }
  if (root_) SwitchTo(!active);
  UnRegisterUpdate();
  Finish();
}

// Tree shaking.

const TypeInfo& EnviromentShakeTree::StaticType() {
  using Self = EnviromentShakeTree;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentShakeTree")
                                   .Field("shakeColor", &Self::shakeColor)
                                   .Field("animName", &Self::animName)
                                   .Build();
  return type;
}

void EnviromentShakeTree::ExecuteImmediately() {
  Finish();
  ChangeShakeTree(animName, shakeColor);
}

void EnviromentShakeTree::ChangeShakeTree(const std::string& name, engine::Color color) {
  if (name.empty()) return;
  // The process's own cache takes the values even when it does not own the look; only the playing
  // below depends on that. The cast gives null for a missing cache as well as for one of another
  // kind.
  if (auto* live = dynamic_cast<CacheShakeTreeData*>(cache.Get())) {
    live->SetTreeAnimString(name);
    live->SetShakeColor(color);
  }
  if (!IsChangeGlobalExpress()) return;
  if (const auto trees = express.As<GlobalShakeTreeExpress>(); trees && trees->sceneTreeShakeCtrl) {
    trees->PlayTreeShakeAnimation(name, color);
  }
}

// Tree animation.

const TypeInfo& EnviromentTreeAnimator::StaticType() {
  using Self = EnviromentTreeAnimator;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentTreeAnimator")
                                   .Field("animationName", &Self::animationName)
                                   .Build();
  return type;
}

void EnviromentTreeAnimator::OnExcute() {
  // Needed for the suffix match below: every string ends with an empty one, so each tree would
  // fade to its first animation.
  if (animationName.empty()) return;
  aiMgr_ = gpuanim::InstancedAnimationManager::Instance();
  if (aiMgr_->UseInstancing()) {
    aiList_ = aiMgr_->GetInstanceList();
    if (!IsChangeGlobalExpress()) return;
    for (const Ref<gpuanim::InstancedAnimator>& tree : aiList_) {
      if (!tree) continue;
      for (size_t i = 0; i < tree->animations.size(); ++i) {
        // Compares the end of the name, so "Oak_Wind" matches "Wind". The first match wins, and
        // its index is what CrossFade takes.
        if (std::string_view(tree->animations[i]).ends_with(animationName)) {
          tree->CrossFade(static_cast<int32_t>(i), 0.5f);
          break;
        }
      }
    }
    return;
  }
  for (const Ref<engine::GameObject>& top : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (top && top->Name() == SceneTreeShakeController::treeRootName) {
      animatorArr_ = top->GetComponentsInChildren<engine::Animator>();
    }
  }
  if (!IsChangeGlobalExpress()) return;
  const int32_t trigger = engine::Animator::StringToHash(animationName);
  for (const Ref<engine::Animator>& animator : animatorArr_) {
    // Animators without a controller are passed over, as they have no trigger to set.
    if (animator && animator->runtimeAnimatorController()) {
      SceneTreeShakeController::SetTreeTriggerAnimator(animator, trigger);
    }
  }
}

void EnviromentTreeAnimator::ExecuteImmediately() {
  OnExcute();
  Finish();
}

void EnviromentTreeAnimator::Dtor() {
  EnviromentBase::Dtor();
  aiMgr_ = nullptr;
}

// Scene look presets.

const TypeInfo& EnviromentSceneEffect::StaticType() {
  using Self = EnviromentSceneEffect;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentSceneEffect")
                                   .Field("effectName", &Self::effectName)
                                   .Build();
  return type;
}

void EnviromentSceneEffect::OnExcute() {
  if (durationTime <= 0) {
    ExecuteImmediately();
    return;
  }
  lerpTime = 0;
  // The snapshot has to be taken before the first Update, since it is the begin side of the blend.
  // A node of no length has left above and makes none.
  CreateSnapshot();
  if (const Ref<ISceneEffectBlend> presets = ISceneEffectBlend::Get())
    presets->SetLerpEnd(effectName.value_or(""));
  RegisterUpdate();
}

void EnviromentSceneEffect::CreateSnapshot() {
  // The name is kept until RemoveSnapshot, so a restart before then reuses the same temporary
  // preset instead of leaving a second one behind.
  if (!currentEffect_) currentEffect_ = std::to_string(TimeTool::GetCurTimeStampMs());
  const Ref<ISceneEffectBlend> presets = ISceneEffectBlend::Get();
  if (!presets) return;
  presets->TryLoadCurrentSceneData();
  // SetLerpBegin refers to the preset by name, so it must be created first.
  presets->CreateSnapshot(*currentEffect_);
  presets->SetLerpBegin(*currentEffect_);
}

void EnviromentSceneEffect::OnUpdate(float delta) {
  if (lerpTime <= durationTime) {
    lerpTime += GlobalTimeScale() * delta;
    // The presets are asked for on each frame, so a provider installed during the window is picked
    // up. The time is passed unclamped: with length 1 and scaled steps of 0.4, Update gets 0.4,
    // 0.8 and 1.2, and the fourth call finishes.
    if (const Ref<ISceneEffectBlend> presets = ISceneEffectBlend::Get())
      presets->Update(lerpTime, durationTime);
    return;
  }
  UnRegisterUpdate();
  Finish();
}

void EnviromentSceneEffect::ExecuteImmediately() {
  if (const Ref<ISceneEffectBlend> presets = ISceneEffectBlend::Get()) {
    presets->SetCurrentEffect(effectName.value_or(""));
  }
  Finish();
}

void EnviromentSceneEffect::OnCancel() {
  // The frame update stops first, so that no later frame blends from the preset removed next.
  EnviromentBase::OnCancel();
  RemoveSnapshot();
}

void EnviromentSceneEffect::RemoveSnapshot() {
  if (!currentEffect_) return;
  // The name is moved out and cleared before the removal, so a second call, such as a cancel after
  // a finish, does nothing.
  const std::string name = std::move(*currentEffect_);
  currentEffect_.reset();
  if (const Ref<ISceneEffectBlend> presets = ISceneEffectBlend::Get()) presets->RemoveEffectData(name);
}

}  // namespace quillon
