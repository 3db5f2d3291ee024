#pragma once
/// Keeps a layer's state in phase with the same state on another layer.

#include <cstdint>

#include "platform/engine/animation/AnimatorController.h"

/// Resynchronises at most once a second of the local clock, and only when the phases differ by more than
/// 0.02 of a cycle. Main thread.
class SyncAnimatorState final
    : public quillon::Extends<SyncAnimatorState, quillon::engine::StateMachineBehaviour> {
 public:
  static const quillon::TypeInfo& StaticType();

  int32_t SourceLayerIndex = 0;
  /// Cross-fade length in cycles.
  float TransitionDuration = 0.25f;

  void OnStateUpdate(quillon::engine::Animator& animator, const quillon::engine::AnimatorStateInfo& state,
                     int32_t layer) override;

 private:
  /// Milliseconds of the local clock at the last resync.
  int64_t lastSyncTime = 0;
};
