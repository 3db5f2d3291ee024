/*
 * Carries a task from running to ended. EndLater posts a callback that sets the result and then
 * calls End, which stores the state and runs the waiting continuations; ContinueOnMainThread
 * queues or posts, depending on that state.
 */
#include "platform/services/ServiceTask.h"

#include "platform/engine/threading/MainThread.h"

namespace quillon::services {

const TypeInfo& ServiceTask::StaticType() {
  static const TypeInfo type = ClassBuilder<ServiceTask, Object>("Services.ServiceTask").Build();
  return type;
}

void ServiceTask::ContinueOnMainThread(Delegate<void(const Ref<ServiceTask>& task)> continuation) {
  engine::MainThread::Check("ServiceTask::ContinueOnMainThread");
  if (!IsCompleted()) {
    continuations_.push_back(std::move(continuation));
    return;
  }
  engine::MainThread::Post(
      [self = RefTo(this), continuation = std::move(continuation)] { continuation(self); });
}

void ServiceTask::EndLater(State state, std::string error, std::function<void()> settle) {
  engine::MainThread::Post([self = RefTo(this), state, error = std::move(error), settle = std::move(settle)] {
    if (settle) settle();
    self->End(state, error);
  });
}

void ServiceTask::End(State state, std::string error) {
  state_ = state;
  error_ = std::move(error);
  const Ref<ServiceTask> self = RefTo(this);
  // The list is emptied before the loop, so a continuation may add another without disturbing the
  // iteration; with state_ already set, the new one is posted.
  for (auto& continuation : std::exchange(continuations_, {})) continuation(self);
}

}  // namespace quillon::services
