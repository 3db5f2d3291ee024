/*
 * Keeps lists of delegates per update queue and runs them in a fixed order when the frame methods
 * are called. Delegates may add, remove, clear or even destroy the loop while a pass is running:
 * removal leaves a hole, removed delegates are kept alive, and the last pass over a list tidies
 * up. Update also drives the two task managers, to which the run-once and main-thread calls hand
 * their callbacks. The static calls act on the single instance held in InstanceSlot.
 */
#include "core/loop/GameLoop.h"

#include "core/containers/ListExtension.h"
#include "core/report/BugReport.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/frame/Time.h"

namespace quillon {

namespace {
Ref<GameLoop>& InstanceSlot() {
  static Ref<GameLoop> instance;
  return instance;
}
}  // namespace

const TypeInfo& DescribeType(TypeTag<UpdateQueue>) {
  static const TypeInfo type = EnumBuilder<UpdateQueue>("Quillon.UpdateQueue")
                                   .Value("None", UpdateQueue::None)
                                   .Value("Update", UpdateQueue::Update)
                                   .Value("Update2", UpdateQueue::Update2)
                                   .Value("FixedUpdate", UpdateQueue::FixedUpdate)
                                   .Value("FixedUpdate2", UpdateQueue::FixedUpdate2)
                                   .Value("LateUpdate", UpdateQueue::LateUpdate)
                                   .Value("LateUpdate2", UpdateQueue::LateUpdate2)
                                   .Value("LateUpdate3", UpdateQueue::LateUpdate3)
                                   .Value("Count", UpdateQueue::Count)
                                   .Build();
  return type;
}

const TypeInfo& GameLoop::StaticType() {
  static const TypeInfo type = ClassBuilder<GameLoop, Object>("Quillon.GameLoop").Build();
  return type;
}

GameLoop::GameLoop() {
  // GetInstance fills the slot only after construction, so its own new loop passes this check.
  if (InstanceSlot()) throw InvalidOperationError("GameLoop can only have one instance.");
  // Index 0 gets no list; adding to or removing from that queue does nothing.
  for (size_t i = 1; i < updates_.size(); ++i) updates_[i] = MakeRef<QueueList>();
}

GameLoop::~GameLoop() = default;

Ref<GameLoop> GameLoop::Instance() { return InstanceSlot(); }
void GameLoop::SetInstance(Ref<GameLoop> loop) { InstanceSlot() = std::move(loop); }

Ref<GameLoop> GameLoop::GetInstance() {
  if (!InstanceSlot()) InstanceSlot() = MakeRef<GameLoop>();
  return InstanceSlot();
}

// Null for index 0 and for every queue after Destroy, so callers must check. Count itself is
// already out of range and throws.
GameLoop::QueueList* GameLoop::ListOf(UpdateQueue queue) const {
  const auto index = static_cast<int32_t>(queue);
  if (index < 0 || index >= static_cast<int32_t>(UpdateQueue::Count))
    throw IndexError("update queue out of range");
  return updates_[static_cast<size_t>(index)].Get();
}

void GameLoop::Add(UpdateQueue queue, UpdateDelegate loop) {
  QueueList* list = ListOf(queue);
  if (list == nullptr) return;
  list->items.push_back(std::move(loop));
  ++totalCount_;
}

void GameLoop::Remove(UpdateQueue queue, const UpdateDelegate& loop) {
  QueueList* list = ListOf(queue);
  if (list == nullptr) return;
  for (UpdateDelegate& slot : list->items) {
    // Skips holes and stops at the first match, so a delegate added twice needs two removals.
    if (!slot || !(slot == loop)) continue;
    // A running pass may be inside this very delegate: keep it alive until the pass ends.
    if (list->walkers > 0) list->removed.push_back(std::move(slot));
    // Erasing would shift the entries under a running pass. With [A, B, C], if B removes A at
    // index 1, C would move to 1 and be skipped by the step to 2; the hole keeps C at 2.
    slot = nullptr;
    list->holes = true;
    --totalCount_;
    return;
  }
}

void GameLoop::Clear() {
  totalCount_ = 0;
  for (size_t i = 1; i < updates_.size(); ++i) {
    QueueList* list = updates_[i].Get();
    if (list == nullptr) continue;
    // A pass is running: its delegates are moved aside to stay alive, and the emptied list then
    // ends its loop at the next length check.
    if (list->walkers > 0) {
      for (UpdateDelegate& slot : list->items) {
        if (slot) list->removed.push_back(std::move(slot));
      }
      list->holes = true;  // so that the pass lets go of what it kept alive when it ends
    }
    list->items.clear();
  }
}

void GameLoop::UpdateLoopList(UpdateQueue queue, float deltaTime) {
  // Held for the pass, so that Destroy from inside a delegate leaves the walked list whole.
  Ref<QueueList> list(ListOf(queue));
  if (list) Walk(*list, deltaTime);
}

void GameLoop::Walk(QueueList& list, float deltaTime) {
  // Counts nested passes as well, when a delegate runs the same queue again. Only the outermost
  // one may compact the list, since the others still hold indexes into it.
  ++list.walkers;
  // The length is read before every step, so entries added to this queue meanwhile run in this pass.
  for (size_t i = 0; i < list.items.size(); ++i) {
    const UpdateDelegate& slot = list.items[i];
    if (!slot) continue;
    try {
      slot.InvokeHeld(deltaTime);
    } catch (const std::exception& error) {
      // A delegate that throws is reported and stays in the queue; the rest of the pass goes on.
      BugReport::ReportException(error, "GameLoop Update Loop");
    }
  }
  if (--list.walkers == 0 && list.holes) {
    ListExtension::RemoveNull(list.items);
    list.removed.clear();
    list.holes = false;
  }
}

void GameLoop::Update() {
  // A delegate may call Destroy, which gives up the slot's reference; this one keeps the object
  // alive until the method returns. The queues that follow then find no list and are skipped.
  Ref<GameLoop> keep = RefTo(this);
  const float deltaTime = engine::Time::DeltaTime();
  UpdateLoopList(UpdateQueue::Update, deltaTime);
  UpdateLoopList(UpdateQueue::Update2, deltaTime);
  // Tasks run after both update queues, so they see what this frame's delegates have done.
  AsyncTaskManager::UpdateInMainThread();
  TaskManager::Instance()->Update();
}

void GameLoop::FixedUpdate() {
  Ref<GameLoop> keep = RefTo(this);
  // Fixed queues receive the fixed step, not the frame time that Update and LateUpdate pass.
  const float fixedDeltaTime = engine::Time::FixedDeltaTime();
  UpdateLoopList(UpdateQueue::FixedUpdate, fixedDeltaTime);
  UpdateLoopList(UpdateQueue::FixedUpdate2, fixedDeltaTime);
}

void GameLoop::LateUpdate() {
  Ref<GameLoop> keep = RefTo(this);
  const float deltaTime = engine::Time::DeltaTime();
  UpdateLoopList(UpdateQueue::LateUpdate, deltaTime);
  UpdateLoopList(UpdateQueue::LateUpdate2, deltaTime);
  UpdateLoopList(UpdateQueue::LateUpdate3, deltaTime);
}

void GameLoop::UpdateAll() {
  Update();
  FixedUpdate();
  LateUpdate();
}

void GameLoop::Destroy() {
  // Clears the slot only if it holds this loop, so destroying an old one leaves its successor in
  // place. A pass already running holds its list and still finishes it.
  if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
  for (auto& list : updates_) list = nullptr;
  totalCount_ = 0;
}

// The callback waits in the task manager that Update drives, not in one of the update queues.
void GameLoop::RunOnce(std::function<void()> callback) { TaskManager::Instance()->Add(std::move(callback)); }

void GameLoop::RunInMainThread(std::function<void()> callback) {
  AsyncTaskManager::RunInMainThread(std::move(callback));
}

void GameLoop::SAdd(UpdateQueue queue, UpdateDelegate loop) {
  // Without an instance the delegate is dropped: Instance, unlike GetInstance, does not create a
  // loop.
  if (Ref<GameLoop> instance = Instance()) instance->Add(queue, std::move(loop));
}

void GameLoop::SRemove(UpdateQueue queue, const UpdateDelegate& loop) {
  if (Ref<GameLoop> instance = Instance()) instance->Remove(queue, loop);
}

}  // namespace quillon
