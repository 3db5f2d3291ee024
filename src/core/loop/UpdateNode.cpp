#include "core/loop/UpdateNode.h"

namespace quillon {

const TypeInfo& UpdateNode::StaticType() {
  static const TypeInfo type = ClassBuilder<UpdateNode, Object>("Quillon.UpdateNode")
                                   .Field("totalTime", &UpdateNode::totalTime)
                                   .Field("elapseTime", &UpdateNode::elapseTime)
                                   .Field("updateQueue", &UpdateNode::updateQueue)
                                   .Build();
  return type;
}

void UpdateNode::Stop() {
  SetPlaying(false);
  elapseTime = 0.0f;
}

void UpdateNode::SetPlaying(bool playing) {
  if (playing == isPlaying_) return;
  isPlaying_ = playing;
  if (!playing) {
    GameLoop::SRemove(currentQueue_, Callback());
    return;
  }
  currentQueue_ = updateQueue;
  GameLoop::SAdd(currentQueue_, Callback());
  if (onStart) onStart();
}

void UpdateNode::Update(float deltaTime) {
  elapseTime += deltaTime;
  if (onUpdate) onUpdate();
  if (elapseTime >= totalTime) Finish();
}

void UpdateNode::Finish() {
  elapseTime = 0.0f;
  SetPlaying(false);
  if (onFinish) onFinish();
}

}  // namespace quillon
