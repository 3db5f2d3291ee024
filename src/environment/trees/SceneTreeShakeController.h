#pragma once
/// Makes the trees of the current scene react to the weather: an animation trigger on every tree
/// animator and a tint on every leaf material.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/material/Material.h"
#include "runtime/root/ITreeShakeController.h"

namespace quillon {

/// The trees are the animators below the scene root's "trees" object; their leaves are the shared
/// materials of the renderers whose object names contain "_leaf". Plays are spread over time with the
/// priority timer, in random batches (the default) or one entry after another. A newer random play or a
/// storm's end voids the batches still pending from an earlier play. Pending timers keep the controller
/// alive. Main thread.
class SceneTreeShakeController final : public Extends<SceneTreeShakeController, ITreeShakeController> {
 public:
  static const TypeInfo& StaticType();
  static constexpr std::string_view leafObjMatchKey = "_leaf";
  static constexpr std::string_view treeRootName = "trees";

  /// Takes the leaf colour's property id and collects the trees of the active scene.
  void Init() override;
  /// Collects the trees again, after the active scene changed.
  void ReInit() override;

  /// Random batches over `completTime`, or one entry per `intervalTime` when not in random order.
  void PlayTreeShakeAnimation(const std::string& animStr, engine::Color shakeColor);
  /// The two halves of the ordered play; each entry i waits `intervalTime` × i seconds.
  void PlayTreeAnimator(const std::string& name);
  void SetShakeShaderColor(engine::Color shakeColor);
  /// Triggers every animator at once.
  void ImmediatelyPlayTreeAnimator(const std::string& name);
  /// Puts the leaf colour found at collection back.
  void RestoreLeafMaterial() override { SetShakeShaderColor(originTreeShakeColor); }
  /// Drops the random batches not yet fired; the weather's end calls this before restoring.
  void VoidPendingBatches() { ++playGeneration_; }

  engine::Color GetCurTreeShakeColor() const noexcept { return curTreeShakeColor; }
  const std::string& GetCurTreeAnimation() const noexcept { return curTreeAnimStr; }

  /// Resets every trigger of the animator, then sets `hashIndex`; nothing without a controller.
  static void SetTreeTriggerAnimator(const Ref<engine::Animator>& animator, int32_t hashIndex);
  static void SetTreeTriggerAnimator(engine::Animator& animator, int32_t hashIndex);
  /// Sets the leaf colour when the material has it.
  void SetTreeLeafShakeColor(const Ref<engine::Material>& leafMat, engine::Color shakeColor) const;
  /// The number of batches of `num` that hold `totalCount` entries.
  static int32_t GetGroupCount(int32_t totalCount, int32_t num) { return (totalCount + num - 1) / num; }

  /// Seeds the random batch choice, for reproducible plays.
  void SetSeed(uint32_t seed) { random_.seed(seed); }

  std::vector<Ref<engine::Animator>> animatorArr;
  std::vector<Ref<engine::Material>> materialList;
  int32_t mainColorKey = 0;
  std::string curTreeAnimStr = "idle";
  engine::Color curTreeShakeColor;
  engine::Color originTreeShakeColor;
  /// The animators not yet reached in the current random pass. They are held by `animatorArr`, or by
  /// the pass itself once the trees were collected again; plain pointers, so that starting a pass over
  /// thousands of trees and taking each one out touches none of their counts.
  std::vector<engine::Animator*> cacheAnimator;
  std::vector<Ref<engine::Material>> cacheMaterial;
  /// Seconds between ordered entries, seconds a random play is spread over, entries per batch.
  float intervalTime = 0.1f;
  float completTime = 1.0f;
  int32_t onceCount = 10;
  bool isRandomOrder = true;

 private:
  void Collect();
  /// Schedules the random batches over `count` entries; `take` handles one batch.
  template <class Take>
  void ScheduleBatches(size_t count, Take take);
  /// One random batch of the animators: up to `onceCount` drawn from the random-pass list and triggered.
  void TriggerRandomBatch(int32_t hash);
  int32_t RandomIndex(size_t count) {
    return std::uniform_int_distribution<int32_t>(0, int32_t(count) - 1)(random_);
  }

  /// The animators of a random pass still running when the trees were collected again.
  std::vector<Ref<engine::Animator>> passAnimators_;
  std::mt19937 random_{std::random_device{}()};
  uint64_t playGeneration_ = 0;
};

}  // namespace quillon
