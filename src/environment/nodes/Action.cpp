/*
 * Moves an action between its states: SetState, Cancel and Finish store the new state before
 * telling the listeners, while Execute itself tells no one.
 */
#include "environment/nodes/Action.h"

namespace quillon {

void Action::SetState(EnumActionState state) {
  if (state == state_) return;
  state_ = state;
  Notify();
}

void Action::Cancel() {
  state_ = EnumActionState::Canceled;
  // Runs before Notify, so listeners find the node's own cancel work done.
  OnCancel();
  Notify();
}

void Action::Execute() {
  if (state_ == EnumActionState::Start || state_ == EnumActionState::Completed ||
      state_ == EnumActionState::Disabled) {
    return;
  }
  OnExcute();
  state_ = EnumActionState::Start;
}

void Action::Finish() {
  state_ = EnumActionState::Completed;
  Notify();
  OnFinish();
}

void Action::Notify() {
  if (stateChanged_.Empty()) return;
  const Ref<Action> self = RefTo(this);
  stateChanged_.Invoke(self, state_);
}

}  // namespace quillon
