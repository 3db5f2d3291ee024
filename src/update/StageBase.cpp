/*
 * Gives update stages their start and stop guard, their hop to a pool thread and back, and their
 * per-frame progress report.
 */
#include "update/StageBase.h"

#include "core/loop/GameLoop.h"
#include "core/tasks/AsyncTaskManager.h"
#include "update/HotUpdater.h"

namespace quillon {

const TypeInfo& StageBase::StaticType() {
  static const TypeInfo type = ClassBuilder<StageBase, Object>("Quillon.StageBase").Build();
  return type;
}

bool StageBase::Start() {
  if (isRunning) return false;
  // Set before OnStart, because background work started there is skipped unless the flag is
  // already true.
  isRunning = true;
  OnStart();
  return true;
}

void StageBase::Stop() {
  if (!isRunning) return;
  isRunning = false;
  OnStop();
}

void StageBase::RunInBackground(std::function<void()> work, std::function<void()> then) {
  Ref<StageBase> self(this);
  updater->BeginJob();
  AsyncTaskManager::Add(
      [self, work = std::move(work)] {
        if (self->isRunning) work();
      },
      [self, then = std::move(then)] {
        // EndJob comes before the running check, so a stopped stage still balances its BeginJob
        // and the updater's job count returns to zero.
        self->updater->EndJob();
        if (self->isRunning) then();
      });
}

void StageBase::WatchProgress(bool watch) {
  if (watch == watching_) return;
  watching_ = watch;
  const UpdateDelegate frame = UpdateDelegate::Bind(this, &StageBase::OnFrame);
  if (watch)
    GameLoop::SAdd(UpdateQueue::Update, frame);
  else
    GameLoop::SRemove(UpdateQueue::Update, frame);
}

void StageBase::OnFrame(float) {
  const int32_t total = ProgressTotal();
  // A total of 0 means the work isn't measured yet, and nothing is reported; 3 of 12 gives 0.25.
  if (total > 0)
    updater->SetProgress(static_cast<float>(ProgressDone()) / static_cast<float>(total), std::nullopt);
}

void StageBase::Finish() { updater->OnStageFinish(this); }

}  // namespace quillon
