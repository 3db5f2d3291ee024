/*
 * Shakes the scene's trees by firing a trigger on their animators and tinting the shared leaf
 * materials, spread over time when a timer is available. Init or ReInit gathers both lists through
 * Collect, and the play methods work on them. In random order, a play copies the lists into caches
 * that timed batches empty by random draws; otherwise one timer per tree or material walks the
 * list by index. playGeneration_ ties the batches to the play that scheduled them.
 */
#include "environment/trees/SceneTreeShakeController.h"

#include <algorithm>
#include <array>

#include "core/extensions/TransformExtension.h"
#include "core/pools/ListPool.h"
#include "core/timer/PriorityTimer.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scene/utility/Utility.h"

namespace quillon {

namespace {

/// Removes and returns the entry at `index`; the last entry takes its place, so a pass over thousands of
/// trees stays linear.
template <class T>
T TakeAt(std::vector<T>& list, size_t index) {
  T taken = std::move(list[index]);
  // Taking index 1 from A, B, C, D returns B and leaves A, D, C. The check keeps the last entry
  // from being moved onto itself.
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
  return taken;
}

}  // namespace

const TypeInfo& SceneTreeShakeController::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneTreeShakeController, ITreeShakeController>("Quillon.SceneTreeShakeController")
          .Build();
  return type;
}

void SceneTreeShakeController::Init() {
  // Collect reads colours through this key, so it is set first; ReInit relies on the value from an
  // earlier Init.
  mainColorKey = engine::Shader::PropertyToID("_MainColor");
  animatorArr.clear();
  materialList.clear();
  cacheAnimator.clear();
  cacheMaterial.clear();
  passAnimators_.clear();
  Collect();
}

// cacheAnimator holds plain pointers, so the references behind them must outlive the pass: they
// move to passAnimators_ before Collect replaces the list. When passAnimators_ is already filled,
// it holds the running pass's trees and must not be overwritten.
void SceneTreeShakeController::ReInit() {
  materialList.clear();
  // A pass still running goes on over the trees it started with.
  if (!cacheAnimator.empty() && passAnimators_.empty()) passAnimators_ = std::move(animatorArr);
  animatorArr.clear();
  Collect();
}

// Both callers empty the lists first, so an early return here leaves no trees and no materials to
// play.
void SceneTreeShakeController::Collect() {
  const Ref<engine::GameObject> root = Utility::GetSceneRootObj();
  if (!root) {
    engine::Debug::Log("[SceneTreeShakeController] InitTreeAnimator, get scene root obj is null ... ");
    return;
  }
  const Ref<engine::Transform> trees =
      TransformExtension::FindChildRecursively(root->GetTransform(), treeRootName);
  if (!trees) {
    engine::Debug::Log("[SceneTreeShakeController] InitTreeAnimator, get scene trees obj is null ... ");
    return;
  }
  animatorArr = trees->GetGameObject()->GetComponentsInChildren<engine::Animator>();
  auto renderers = ListPool<Ref<engine::MeshRenderer>>::Get();
  for (const auto& animator : animatorArr) {
    if (!animator) continue;
    *renderers = animator->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>();
    for (const auto& renderer : *renderers) {
      if (renderer->GetGameObject()->Name().find(leafObjMatchKey) == std::string::npos) continue;
      const Ref<engine::Material> material = renderer->SharedMaterial();
      // Renderers can share one material; listing it once means a single colour write serves them
      // all.
      if (!material || std::find(materialList.begin(), materialList.end(), material) != materialList.end()) {
        continue;
      }
      materialList.push_back(material);
      if (material->HasProperty(mainColorKey)) {
        // With several materials that have the property, the last one collected sets both colours.
        curTreeShakeColor = originTreeShakeColor = material->GetColor(mainColorKey);
      }
    }
  }
  ListPool<Ref<engine::MeshRenderer>>::Release(std::move(renderers));
}

template <class Take>
void SceneTreeShakeController::ScheduleBatches(size_t count, Take take) {
  if (count == 0 || onceCount <= 0) return;
  const Ref<PriorityTimer> timer = PriorityTimer::Instance();
  const int32_t groups = GetGroupCount(static_cast<int32_t>(count), onceCount);
  // Each batch keeps the number of its play; a later random play raises the counter, and leftover
  // batches then return without drawing from the refilled caches.
  const uint64_t generation = playGeneration_;
  for (int32_t i = 0; i < groups; ++i) {
    auto batch = [self = Ref<SceneTreeShakeController>(this), generation, take]() {
      if (self->playGeneration_ != generation) return;  // a newer play or the storm's end took over
      take(*self);
    };
    if (timer) {
      // Start times divide completTime evenly: with 4 groups and a completTime of 2, the batches
      // start at 0, 0.5, 1 and 1.5, so the last begins before the end.
      timer->addTimer(static_cast<double>(i) / groups * completTime, std::move(batch));
    } else {
      batch();
    }
  }
}

void SceneTreeShakeController::PlayTreeShakeAnimation(const std::string& animStr, engine::Color shakeColor) {
  if (!isRandomOrder) {
    PlayTreeAnimator(animStr);
    SetShakeShaderColor(shakeColor);
    return;
  }
  // Raised before scheduling, because ScheduleBatches captures the current value for both the tree
  // and the material batches.
  ++playGeneration_;
  cacheAnimator.resize(animatorArr.size());
  std::transform(animatorArr.begin(), animatorArr.end(), cacheAnimator.begin(),
                 [](const Ref<engine::Animator>& animator) { return animator.Get(); });
  // The cache now points only at animators held by animatorArr, so those kept for an earlier pass
  // can go.
  passAnimators_.clear();
  // Batches draw from a copy, so each material is tinted once per play and materialList stays
  // whole for the next.
  cacheMaterial = materialList;
  curTreeAnimStr = animStr;
  curTreeShakeColor = shakeColor;
  const int32_t hash = engine::Animator::StringToHash(animStr);
  ScheduleBatches(cacheAnimator.size(),
                  [hash](SceneTreeShakeController& self) { self.TriggerRandomBatch(hash); });
  ScheduleBatches(cacheMaterial.size(), [shakeColor](SceneTreeShakeController& self) {
    for (int32_t n = 0; n < self.onceCount && !self.cacheMaterial.empty(); ++n) {
      const int32_t index = self.RandomIndex(self.cacheMaterial.size());
      const Ref<engine::Material> material = TakeAt(self.cacheMaterial, index);
      self.SetTreeLeafShakeColor(material, shakeColor);
    }
  });
}

void SceneTreeShakeController::TriggerRandomBatch(int32_t hash) {
  // The trees of a batch are drawn first and looked at in a loop of their own: they lie all over memory,
  // and their first reads then overlap instead of waiting one after another.
  constexpr size_t kChunk = 16;
  std::array<engine::Animator*, kChunk> drawn;
  std::array<bool, kChunk> animated{};
  // The inner loop counts left down: with onceCount 40 and enough trees the chunks are 16, 16 and
  // 8; with only 20 trees left they are 16 and 4.
  for (int32_t left = onceCount; left > 0 && !cacheAnimator.empty();) {
    size_t count = 0;
    for (; count < kChunk && left > 0 && !cacheAnimator.empty(); ++count, --left) {
      drawn[count] = TakeAt(cacheAnimator, static_cast<size_t>(RandomIndex(cacheAnimator.size())));
    }
    // A destroyed animator has no controller; its header stays unread.
    for (size_t i = 0; i < count; ++i) animated[i] = drawn[i] && drawn[i]->runtimeAnimatorController();
    for (size_t i = 0; i < count; ++i) {
      if (animated[i]) SetTreeTriggerAnimator(*drawn[i], hash);
    }
  }
  // The last tree has been drawn, so no plain pointer needs the held references any more.
  if (cacheAnimator.empty()) passAnimators_.clear();
}

void SceneTreeShakeController::PlayTreeAnimator(const std::string& name) {
  if (name.empty() || animatorArr.empty()) return;
  curTreeAnimStr = name;
  const int32_t hash = engine::Animator::StringToHash(name);
  const Ref<PriorityTimer> timer = PriorityTimer::Instance();
  for (size_t i = 0; i < animatorArr.size(); ++i) {
    if (!timer) {
      SetTreeTriggerAnimator(animatorArr[i], hash);
      continue;
    }
    // The timer captures an index, not the animator, and checks it when it fires, because ReInit
    // may have put a shorter list in place. With an intervalTime of 0.1, the third tree starts at
    // 0.2.
    timer->addTimer(intervalTime * static_cast<double>(i),
                    [self = Ref<SceneTreeShakeController>(this), i, hash] {
                      if (i < self->animatorArr.size()) SetTreeTriggerAnimator(self->animatorArr[i], hash);
                    });
  }
}

void SceneTreeShakeController::SetShakeShaderColor(engine::Color shakeColor) {
  const Ref<PriorityTimer> timer = PriorityTimer::Instance();
  for (size_t i = 0; i < materialList.size(); ++i) {
    if (!timer) {
      SetTreeLeafShakeColor(materialList[i], shakeColor);
      continue;
    }
    timer->addTimer(intervalTime * static_cast<double>(i),
                    [self = Ref<SceneTreeShakeController>(this), i, shakeColor] {
                      if (i < self->materialList.size())
                        self->SetTreeLeafShakeColor(self->materialList[i], shakeColor);
                    });
  }
  // Set at once, while timers may still be working through the materials.
  curTreeShakeColor = shakeColor;
}

void SceneTreeShakeController::ImmediatelyPlayTreeAnimator(const std::string& name) {
  if (name.empty()) return;
  curTreeAnimStr = name;
  const int32_t hash = engine::Animator::StringToHash(name);
  for (const auto& animator : animatorArr) SetTreeTriggerAnimator(animator, hash);
}

void SceneTreeShakeController::SetTreeTriggerAnimator(const Ref<engine::Animator>& animator,
                                                      int32_t hashIndex) {
  if (animator) SetTreeTriggerAnimator(*animator, hashIndex);
}

void SceneTreeShakeController::SetTreeTriggerAnimator(engine::Animator& animator, int32_t hashIndex) {
  const Ref<engine::AnimatorController>& controller = animator.runtimeAnimatorController();
  if (!controller) return;
  // Read in place: a copy of each parameter, name and all, per tree was most of a storm's cost.
  for (const engine::AnimatorControllerParameter& parameter : controller->parameters) {
    animator.ResetTrigger(parameter.nameHash);
  }
  // Set after the resets: a trigger still pending from an earlier play is cleared and cannot fire
  // beside this one, while the opposite order would clear the new trigger too.
  animator.SetTrigger(hashIndex);
}

void SceneTreeShakeController::SetTreeLeafShakeColor(const Ref<engine::Material>& leafMat,
                                                     engine::Color shakeColor) const {
  // materialList also takes leaf materials without the colour property, so the check is needed
  // here.
  if (leafMat && leafMat->HasProperty(mainColorKey)) leafMat->SetColor(mainColorKey, shakeColor);
}

}  // namespace quillon
