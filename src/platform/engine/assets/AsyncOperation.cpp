/*
 * Runs posted work on the main thread, then marks the operation done and tells its listeners.
 */
#include "platform/engine/assets/AsyncOperation.h"

#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::engine {

const TypeInfo& AsyncOperation::StaticType() {
  static const TypeInfo type = ClassBuilder<AsyncOperation, AsyncRequest>("Engine.AsyncOperation").Build();
  return type;
}

void AsyncOperation::OnCompleted(Delegate<void(Ref<AsyncOperation>)> listener) {
  if (done_) {
    listener(RefTo(this));
  } else {
    completed_.Add(std::move(listener));
  }
}

void AsyncOperation::Schedule(std::function<void()> work) {
  // The captured reference keeps the operation alive until the work has run.
  MainThread::Post([self = RefTo(this), work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
    self->Finish();
  });
}

void AsyncOperation::Finish() {
  // Set before the listeners run, so one that calls OnCompleted again is answered at once, not
  // added to the list about to be cleared.
  done_ = true;
  completed_.Invoke(RefTo(this));
  completed_.Clear();
}

}  // namespace quillon::engine
