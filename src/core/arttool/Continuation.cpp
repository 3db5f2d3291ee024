/*
 * Drives a sequence of callbacks by resumption: Next pulls one step and calls it, and a waiting
 * step leaves behind a timer node or child continuations whose ending calls Next again. A pending
 * wait also registers clean-ups, which Next discards once the sequence has moved on and Exit runs
 * when it is ended early. Completion and exit share one flag, so at most one of the two end
 * callbacks is called.
 */
#include "core/arttool/Continuation.h"

#include <memory>

#include "base/Error.h"

namespace quillon::ArtTool {

namespace {
// The constructor increments before reading, so the first continuation gets id 101.
int32_t& IdCounter() {
  static int32_t id = 100;
  return id;
}

class StepList final : public StepSequence {
 public:
  explicit StepList(std::vector<YieldCallback> steps) : steps_(std::move(steps)) {}
  bool MoveNext() override { return ++index_ < steps_.size(); }
  // Valid only after MoveNext has returned true; at() throws for an index before the first step or
  // past the last.
  const YieldCallback& Current() const override { return steps_.at(index_); }

 private:
  std::vector<YieldCallback> steps_;
  // Starts one before the first step: the increment in MoveNext wraps the largest size_t to 0.
  // With three steps, MoveNext returns true at 0, 1 and 2, then false at 3.
  size_t index_ = static_cast<size_t>(-1);
};

class GeneratedSteps final : public StepSequence {
 public:
  explicit GeneratedSteps(std::function<std::optional<YieldCallback>()> next) : next_(std::move(next)) {}
  bool MoveNext() override {
    std::optional<YieldCallback> step = next_();
    // Only an empty optional ends the sequence. An optional holding an empty callback still counts
    // as a step, and Next throws on it.
    if (!step) return false;
    current_ = std::move(*step);
    return true;
  }
  const YieldCallback& Current() const override { return current_; }

 private:
  std::function<std::optional<YieldCallback>()> next_;
  YieldCallback current_;
};

// Passing children.size() as `except` spares none of them. Null slots belong to children that have
// not been started or whose Start has not returned yet.
void ExitAll(const std::vector<Ref<Continuation>>& children, size_t except) {
  for (size_t i = 0; i < children.size(); ++i) {
    if (i != except && children[i]) children[i]->Exit();
  }
}
}  // namespace

Ref<StepSequence> Steps(std::vector<YieldCallback> steps) { return MakeRef<StepList>(std::move(steps)); }

Ref<StepSequence> Generate(std::function<std::optional<YieldCallback>()> next) {
  return MakeRef<GeneratedSteps>(std::move(next));
}

Continuation::Continuation(Ref<StepSequence> sequence)
    : condID_(++IdCounter()), enumerator_(std::move(sequence)) {}

Ref<Continuation> Continuation::Start(Ref<StepSequence> sequence, std::function<void()> completeCallback,
                                      std::function<void()> exitCallback) {
  auto continuation = MakeRef<Continuation>(std::move(sequence));
  continuation->onComplete_ = std::move(completeCallback);
  continuation->onExit_ = std::move(exitCallback);
  continuation->Next();
  return continuation;
}

void Continuation::ExitContinuation(const Ref<Continuation>& continuation) {
  if (continuation) continuation->Exit();
}

void Continuation::Next() {
  if (isComplete_) return;
  // The callbacks below may release the last outside reference, and Exit may reset enumerator_
  // while MoveNext runs, so both objects are held locally.
  Ref<Continuation> keep = RefTo(this);
  Ref<StepSequence> sequence = enumerator_;
  if (!sequence || !sequence->MoveNext()) {
    // The callback is moved out and the flag set before the call, so a Next or Exit made from
    // inside it does nothing further.
    std::function<void()> complete = std::move(onComplete_);
    onComplete_ = nullptr;
    isComplete_ = true;
    if (complete) complete();
    Exit();  // complete now: drops the remaining hooks without calling them
    return;
  }
  // Raised before the step is called, so a listener that the step registers records the number of
  // its own wait.
  ++step_;
  onWaitExit_.clear();       // the previous wait is over
  if (!enumerator_) return;  // exited while the sequence advanced
  // A copy, because the step may call Next before it returns, and a generated sequence then
  // overwrites its current step while this one is still running.
  const YieldCallback step = sequence->Current();
  if (!step) throw NullReferenceError("the sequence yielded something that is not a step");
  step(keep);
}

void Continuation::Exit() {
  Ref<Continuation> keep = RefTo(this);
  enumerator_ = nullptr;
  onComplete_ = nullptr;
  // Read before the flag is set: it separates a real early end from the call Next makes on
  // completion and from a repeated Exit.
  const bool wasComplete = isComplete_;
  isComplete_ = true;
  // Taken off the member first, so a clean-up that touches this continuation cannot change the
  // list being walked.
  std::vector<std::function<void()>> waitExit = std::move(onWaitExit_);
  onWaitExit_.clear();
  if (!wasComplete) {
    for (auto& cleanup : waitExit) cleanup();
  }
  std::function<void()> exit = std::move(onExit_);
  onExit_ = nullptr;
  if (exit && !wasComplete) exit();
}

// Does not call Next itself: the callback has to arrange that, and with an empty callback the
// sequence stays here until someone else calls Next.
YieldCallback Continuation::Yield(YieldCallback callback) {
  return [callback](const Ref<Continuation>& con) {
    if (callback) callback(con);
  };
}

YieldCallback Continuation::WaitForSeconds(float t, const Ref<Timer>& timer, std::function<void()> callback) {
  return [t, timer, callback](const Ref<Continuation>& cond) {
    Ref<TimerNode> node = timer->Start(t, [cond, callback] {
      if (callback) callback();
      // Dropped ahead of Next, which advances the sequence before clearing the list; an exit
      // during that advance would otherwise run the clean-up of a wait already over.
      cond->ClearWaitExit();
      cond->Next();
    });
    // Weak, because the node's callback holds the continuation and the continuation holds this
    // clean-up; a strong reference would close a cycle.
    WeakRef<TimerNode> weakNode = node;
    cond->AddWaitExit([weakNode] {
      if (Ref<TimerNode> pending = weakNode.Lock()) pending->Clear();
    });
  };
}

YieldCallback Continuation::WaitForNextContinuation(Ref<StepSequence> next,
                                                    std::function<void()> exitCallback) {
  return [next, exitCallback](const Ref<Continuation>& parent) {
    // Only completion resumes the parent. A child ended through Exit loses its complete callback,
    // so the parent keeps waiting.
    Ref<Continuation> child = Start(
        next, [parent] { parent->Next(); }, exitCallback);
    parent->AddWaitExit([child] { child->Exit(); });
  };
}

YieldCallback Continuation::WaitForAnyContinuation(std::vector<Ref<StepSequence>> sequences) {
  return [sequences](const Ref<Continuation>& parent) {
    struct Race {
      std::vector<Ref<Continuation>> children;
      bool stop = false;
    };
    auto race = std::make_shared<Race>();
    race->children.resize(sequences.size());
    for (size_t i = 0; i < sequences.size(); ++i) {
      Ref<Continuation> child = Start(sequences[i], [race, i, parent] {
        // Exiting the losers drops their complete callbacks, so none of them can move the parent
        // on a second time. The winner is skipped by index.
        ExitAll(race->children, i);
        race->stop = true;
        parent->Next();
      });
      if (race->stop) return;  // completed during its own start: the others are never started
      race->children[i] = child;
    }
    parent->AddWaitExit([race] { ExitAll(race->children, race->children.size()); });
  };
}

YieldCallback Continuation::WaitForAllContinuation(std::vector<Ref<StepSequence>> sequences) {
  return [sequences](const Ref<Continuation>& parent) {
    struct Gathering {
      std::vector<Ref<Continuation>> children;
      bool stop = false;
      size_t count = 0;
    };
    auto all = std::make_shared<Gathering>();
    all->children.resize(sequences.size());
    const size_t endCount = sequences.size();
    auto done = [all, endCount, parent] {
      // With three sequences the first two completions return here and the third moves the parent
      // on. With an empty list this is never called, so the parent stays waiting.
      if (++all->count < endCount) return;
      all->stop = true;
      parent->Next();
    };
    for (size_t i = 0; i < sequences.size(); ++i) {
      Ref<Continuation> child = Start(sequences[i], done);
      // Set during Start only when this last child completed at once; the parent has then already
      // moved on and needs no clean-up for this wait.
      if (all->stop) return;
      all->children[i] = child;
    }
    parent->AddWaitExit([all] { ExitAll(all->children, all->children.size()); });
  };
}

}  // namespace quillon::ArtTool
