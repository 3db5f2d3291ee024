/*
 * While a state plays, compares its phase with the same state on a source layer and, when they
 * drift apart, cross-fades the state into itself at the source's phase. The checks that can end an
 * update run first, and the time of the last sync is written only when a cross-fade follows.
 */
#include "gameplay/animation/SyncAnimatorState.h"

#include <cmath>
#include <string>

#include "base/Text.h"
#include "core/time/TimeTool.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"

using namespace quillon;

const TypeInfo& SyncAnimatorState::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SyncAnimatorState, engine::StateMachineBehaviour>("SyncAnimatorState")
          .Field("SourceLayerIndex", &SyncAnimatorState::SourceLayerIndex)
          .Field("TransitionDuration", &SyncAnimatorState::TransitionDuration)
          .Build();
  return type;
}

void SyncAnimatorState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                      int32_t layer) {
  if (SourceLayerIndex < 0 || SourceLayerIndex >= animator.layerCount()) return;
  if (animator.IsInTransition(SourceLayerIndex)) return;
  const int64_t now = TimeTool::GetTimeMills();
  if (now - lastSyncTime < 1000) return;
  const engine::AnimatorStateInfo source = animator.GetCurrentAnimatorStateInfo(SourceLayerIndex);
  // Phases are comparable only when both layers play a state of the same short name.
  if (source.shortNameHash != state.shortNameHash) return;
  // The phase is the fraction of the cycle, the integer part cut toward zero.
  const float src = source.normalizedTime - std::trunc(source.normalizedTime);
  const float own = state.normalizedTime - std::trunc(state.normalizedTime);
  // With the source at 3.75 and this layer at 1.5, the phases are 0.75 and 0.5, so delta is 0.25
  // and a cross-fade follows.
  const float delta = src - own;
  if (std::fabs(delta) <= 0.02f) return;
  lastSyncTime = now;
  const float frameTime = engine::Time::DeltaTime();
  engine::Debug::LogWarning("sync layer blend animation, delta time: " + ToText(delta) +
                            " Time.deltaTime: " + ToText(frameTime));
  animator.CrossFade(state.shortNameHash, TransitionDuration, layer, src + frameTime);
}
