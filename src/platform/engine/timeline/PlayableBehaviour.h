#pragma once
/// What a timeline clip does while it plays: the calls a playable's behaviour receives.

#include "base/TypeInfo.h"

namespace quillon::engine {

class Playable;

/// The frame a playable is being evaluated in.
struct FrameData {
  float deltaTime = 0;  ///< seconds since the last evaluation, as the graph's clock counts them
  float weight = 1;
};

/// Override the calls a clip needs. A graph calls them on the main thread in this order: OnPlayableCreate
/// when made; OnGraphStart once when the graph first plays; OnBehaviourPlay when the playable starts
/// playing (its clip's window reached, or the graph resumed); PrepareFrame and then ProcessFrame each
/// evaluation while it plays; OnBehaviourPause when it stops playing, only ever after an OnBehaviourPlay;
/// OnGraphStop when the graph stops; OnPlayableDestroy last. An exception is logged and the graph goes on.
class PlayableBehaviour : public Extends<PlayableBehaviour, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual void OnPlayableCreate(Playable& playable) { (void)playable; }
  virtual void OnGraphStart(Playable& playable) { (void)playable; }
  virtual void OnBehaviourPlay(Playable& playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void PrepareFrame(Playable& playable, const FrameData& info) { (void)playable, (void)info; }
  /// `playerData` is the object the clip's track is bound to, or null.
  virtual void ProcessFrame(Playable& playable, const FrameData& info, Object* playerData) {
    (void)playable, (void)info, (void)playerData;
  }
  virtual void OnBehaviourPause(Playable& playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void OnGraphStop(Playable& playable) { (void)playable; }
  virtual void OnPlayableDestroy(Playable& playable) { (void)playable; }
};

}  // namespace quillon::engine
