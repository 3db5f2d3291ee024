#pragma once
/// The small state machine of every environment node.

#include <cstdint>

#include "base/Event.h"
#include "base/Ref.h"

namespace quillon {

/// Where an action stands. `Update` is part of the vocabulary but no node uses it.
enum class EnumActionState : int32_t {
  None = 0,
  Start = 1,
  Update = 2,
  Completed = 3,
  Canceled = 4,
  Disabled = 5
};

class IAction;
/// Told of a change of state: (sender, new state).
using ActionHandler = Delegate<void(Ref<IAction>, EnumActionState)>;

/// What the sequential runner and the processes see of an action. Main thread.
class IAction : public Object {
 public:
  virtual void AddActionStateChanged(ActionHandler handler) = 0;
  virtual void RemoveActionStateChanged(const ActionHandler& handler) = 0;
  virtual void Cancel() = 0;
  virtual void Execute() = 0;
  virtual bool WaitToCompleted() const = 0;
  virtual void SetWaitToCompleted(bool wait) = 0;
  virtual EnumActionState State() const = 0;
};

/// Runs its start step once per run: `Execute` does nothing while started, completed or disabled, and
/// sets `Start` only after the step, so a step that finishes at once still ends in `Start`. Main thread.
class Action : public IAction {
 public:
  void AddActionStateChanged(ActionHandler handler) override { stateChanged_.Add(std::move(handler)); }
  void RemoveActionStateChanged(const ActionHandler& handler) override { stateChanged_.Remove(handler); }
  void Cancel() override;
  void Execute() override;
  bool WaitToCompleted() const override { return waitToCompleted_; }
  void SetWaitToCompleted(bool wait) override { waitToCompleted_ = wait; }
  EnumActionState State() const override { return state_; }
  /// Stores a different state and tells the listeners.
  void SetState(EnumActionState state);

  /// Back to `None` without telling anyone.
  void ResetState() { state_ = EnumActionState::None; }
  /// `Completed`, the listeners, then OnFinish.
  void Finish();
  /// Tells the listeners the current state again.
  void DoFinish() { Notify(); }
  /// `Disabled` without telling anyone: the node is never run.
  void Disable() { state_ = EnumActionState::Disabled; }

 protected:
  virtual void OnCancel() {}
  virtual void OnExcute() {}
  virtual void OnFinish() {}
  /// The frame step, seconds of frame time.
  virtual void OnUpdate(float /*delta*/) {}

  /// Sets the state without telling anyone (Reset of the nodes).
  void SetStateSilently(EnumActionState state) { state_ = state; }

 private:
  void Notify();

  EnumActionState state_ = EnumActionState::None;
  bool waitToCompleted_ = false;
  Event<Ref<IAction>, EnumActionState> stateChanged_;
};

}  // namespace quillon
