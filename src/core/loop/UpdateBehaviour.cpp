#include "core/loop/UpdateBehaviour.h"

#include "core/loop/GameLoopBehaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& UpdateBehaviour::StaticType() {
  static const TypeInfo type = ClassBuilder<UpdateBehaviour, engine::Behaviour>("Quillon.UpdateBehaviour")
                                   .Field("updateQueue", &UpdateBehaviour::updateQueue)
                                   .Build();
  return type;
}

const TypeInfo& UpdateBehaviourAtEnable::StaticType() {
  static const TypeInfo type =
      ClassBuilder<UpdateBehaviourAtEnable, UpdateBehaviour>("Quillon.UpdateBehaviourAtEnable").Build();
  return type;
}

const TypeInfo& UpdateBehaviourAtStart::StaticType() {
  static const TypeInfo type =
      ClassBuilder<UpdateBehaviourAtStart, UpdateBehaviour>("Quillon.UpdateBehaviourAtStart").Build();
  return type;
}

void UpdateBehaviour::SetCurrentUpdateQueue(UpdateQueue queue) {
  if (queue == currentUpdateQueue_) return;
  GameLoop::SRemove(currentUpdateQueue_, Callback());
  currentUpdateQueue_ = queue;
  GameLoop::SAdd(queue, Callback());
}

void UpdateBehaviour::StartUpdate() {
  GameLoopBehaviour::Init();
  SetCurrentUpdateQueue(updateQueue);
}

void UpdateBehaviour::SetUpdateQueue(UpdateQueue queue) {
  updateQueue = queue;
  SetCurrentUpdateQueue(queue);
}

void UpdateBehaviour::OnDestroy() { SetCurrentUpdateQueue(UpdateQueue::None); }

void UpdateBehaviour::ApplyRecommendedQueue() {
  if (updateQueue == UpdateQueue::None) updateQueue = GetRecommendedUpdateQueue();
}

void UpdateBehaviour::OnDestroyed() {
  // A component destroyed before it ever woke gets no OnDestroy; it must still leave its queue.
  if (currentUpdateQueue_ != UpdateQueue::None) {
    GameLoop::SRemove(currentUpdateQueue_, Callback());
    currentUpdateQueue_ = UpdateQueue::None;
  }
  engine::Behaviour::OnDestroyed();
}

void UpdateBehaviourAtEnable::OnEnable() {
  GameLoopBehaviour::Init();
  SetCurrentUpdateQueue(updateQueue);
}

void UpdateBehaviourAtStart::Start() {
  ApplyRecommendedQueue();
  GameLoopBehaviour::Init();
  SetCurrentUpdateQueue(updateQueue);
}

}  // namespace quillon
