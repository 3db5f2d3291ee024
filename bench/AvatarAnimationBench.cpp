// The per-avatar cost of a frame's animation work (the avatar's easing and turning, its animator's
// evaluation with a state behaviour, and the posing of the model's bones from the states' clips, as the
// sample's avatars are posed) at 1,000 avatars against 50, in the same run, and the allocations of a
// steady frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "AvatarCrowd.h"
#include "gameplay/animation/DisableAnimatorLayer.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Transform.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

/// The bones of the sample's avatar that its clips turn.
constexpr const char* kBones[] = {"Hips/LegL", "Hips/LegR", "Hips/Spine/ArmL", "Hips/Spine/ArmR",
                                  "Hips/Spine/Head"};

/// A clip that swings every bone by `swing` degrees and back over `seconds`, and bobs the hips.
Ref<engine::AnimationClip> Swing(float swing, float seconds) {
  auto clip = MakeRef<engine::AnimationClip>();
  const auto& transform = engine::Transform::StaticType();
  for (const char* bone : kBones) {
    clip->SetCurve(
        bone, transform, "localEulerAngles.x",
        MakeRef<engine::AnimationCurve>(std::vector<engine::Keyframe>{{.time = 0, .value = -swing},
                                                                      {.time = seconds / 2, .value = swing},
                                                                      {.time = seconds, .value = -swing}}));
  }
  clip->SetCurve("Hips", transform, "localPosition.y",
                 engine::AnimationCurve::Linear(0, 0.77f, seconds, 0.8f));
  return clip;
}

/// Hips/LegL and the other bones below `model`.
void AddBones(const Ref<engine::GameObject>& model) {
  for (const char* path : kBones) {
    Ref<engine::Transform> parent = model->GetTransform();
    const std::string_view whole = path;
    for (size_t start = 0; start < whole.size();) {
      const size_t slash = std::min(whole.find('/', start), whole.size());
      const std::string name(whole.substr(start, slash - start));
      Ref<engine::Transform> child = parent->Find(name);
      if (!child) {
        child = engine::GameObject::Create(name)->GetTransform();
        child->SetParent(parent, false);
      }
      parent = child;
      start = slash + 1;
    }
  }
}

/// The walking controller with the sample's swings for clips, a state behaviour on "run" and a second
/// layer for the legs.
Ref<engine::AnimatorController> LayeredLocomotion() {
  Ref<engine::AnimatorController> controller = Locomotion();
  engine::AnimatorControllerLayer& base = controller->layers[0];
  base.states[0].motion = Swing(2, 1.6f);
  base.states[1].motion = Swing(36, 0.56f);
  base.states[1].behaviours = {MakeRef<DisableAnimatorLayer>()};
  engine::AnimatorControllerLayer down;
  down.name = "Down Layer";
  down.states = {engine::AnimatorState{.name = "legs"}};
  controller->layers.push_back(down);
  return controller;
}

struct Crowd {
  std::vector<Ref<AvatarAnimation>> avatars;
  int frame = 0;

  explicit Crowd(int count, const Ref<engine::AnimatorController>& controller) {
    for (int i = 0; i < count; ++i) {
      avatars.push_back(MakeAvatar("avatar", controller));
      AddBones(avatars.back()->GetAnimator()->GetGameObject());
    }
  }
  /// One frame: half the crowd starts or stops walking every half second, each turns.
  void Step(float dt) {
    ++frame;
    for (size_t i = 0; i < avatars.size(); ++i) {
      AvatarAnimation& avatar = *avatars[i];
      const bool walking = ((frame / 25) + static_cast<int>(i)) % 2 == 0;
      avatar.SetVelocity(walking ? 3.0f : 0.0f, static_cast<float>((frame + static_cast<int>(i)) % 360));
      avatar.UpdateAnimation(dt);
      avatar.GetAnimator()->Update(dt);
    }
  }
};

double SecondsPerAvatar(int count, const Ref<engine::AnimatorController>& controller, int frames) {
  Crowd crowd(count, controller);
  for (int i = 0; i < 60; ++i) crowd.Step(0.02f);  // warm: every state and transition visited
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) crowd.Step(0.02f);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best / frames / count;
}

void AvatarAnimationScaling(benchmark::State& state) {
  engine::RegisterAnimationTypes();
  auto loop = std::make_unique<engine::EngineLoop>();
  const Ref<engine::AnimatorController> controller = LayeredLocomotion();
  for (auto _ : state) {
    const double small = SecondsPerAvatar(50, controller, 400);
    const double large = SecondsPerAvatar(1000, controller, 20);
    state.counters["per_avatar_50_ns"] = small * 1e9;
    state.counters["per_avatar_1000_ns"] = large * 1e9;
    state.counters["ratio"] = large / small;
  }
  Crowd crowd(1000, controller);
  for (int i = 0; i < 60; ++i) crowd.Step(0.02f);
  const long before = AllocationCount();
  for (int i = 0; i < 50; ++i) crowd.Step(0.02f);
  state.counters["allocations_per_frame"] = static_cast<double>(AllocationCount() - before) / 50.0;
}
BENCHMARK(AvatarAnimationScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
