/*
 * Runs a queue of actions one after another. Run executes actions from the front until it meets
 * one that must be waited for; that action stays at the front, and its Completed report reaches
 * OnNodeStateChanged, which drops it and calls Run again if more remain. Stop and CompleteProcess
 * both end in the ProcessCompleted event, with true or false as its flag.
 */
#include "environment/runner/Process.h"

#include <algorithm>

#include "base/Error.h"

namespace quillon {

// Each call binds a new handler, so removal relies on handlers with the same target and method
// comparing equal.
ActionHandler Process::Handler() { return ActionHandler::Bind(RefTo(this), &Process::OnNodeStateChanged); }

void Process::Add(Ref<IAction> node) {
  if (!node) return;
  if (node->WaitToCompleted()) node->AddActionStateChanged(Handler());
  nodes.push_back(std::move(node));
}

void Process::Add(const std::vector<Ref<IAction>>& actions) {
  for (const Ref<IAction>& action : actions) Add(action);
}

void Process::Clear(bool /*sendMessage*/) {
  // The list is moved out first, so a call back into this runner during Cancel cannot disturb the
  // loop.
  const std::vector<Ref<IAction>> dropped = std::move(nodes);
  nodes.clear();
  for (const Ref<IAction>& node : dropped) {
    node->Cancel();
    if (node->WaitToCompleted()) node->RemoveActionStateChanged(Handler());
  }
}

bool Process::Remove(const Ref<IAction>& node) {
  const auto found = std::find(nodes.begin(), nodes.end(), node);
  if (found == nodes.end()) return false;
  nodes.erase(found);
  return true;
}

bool Process::RemoveAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) {
    throw IndexError("index " + std::to_string(index) + " is outside the runner's " +
                     std::to_string(nodes.size()) + " actions");
  }
  nodes.erase(nodes.begin() + index);
  return true;
}

Ref<IAction> Process::GetNodeAtIndex(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return nullptr;
  return nodes[static_cast<size_t>(index)];
}

void Process::Start() {
  if (nodes.empty()) {
    CompleteProcess();
    return;
  }
  Run();
}

void Process::Run() {
  // Held for the walk: an action's step may stop or release this runner.
  const Ref<Process> self = RefTo(this);
  if (nodes.empty()) return;
  // An action enters afterNodes before it executes, so Stop can find it while it runs. For A, B, C
  // where only B waits, the first walk leaves A, B in afterNodes and B, C in nodes.
  afterNodes.push_back(nodes.front());
  while (!nodes.front()->WaitToCompleted()) {
    const Ref<IAction> node = nodes.front();
    nodes.erase(nodes.begin());
    node->Execute();
    if (nodes.empty()) {
      CompleteProcess();
      return;
    }
    afterNodes.push_back(nodes.front());
  }
  // Execute may complete the action at once and so erase it from nodes; this reference keeps it
  // alive until the call returns.
  const Ref<IAction> waited = nodes.front();
  waited->Execute();
}

void Process::OnNodeStateChanged(Ref<IAction> node, EnumActionState state) {
  if (state != EnumActionState::Completed) return;
  const Ref<Process> self = RefTo(this);
  node->RemoveActionStateChanged(Handler());
  if (nodes.size() <= 1) {
    CompleteProcess();
    return;
  }
  nodes.erase(nodes.begin());
  Run();
}

void Process::Stop() {
  const Ref<Process> self = RefTo(this);
  while (!afterNodes.empty()) {
    const Ref<IAction> node = afterNodes.front();
    if (node->State() == EnumActionState::Start) node->Cancel();
    afterNodes.erase(afterNodes.begin());
  }
  // A waited action that finishes later must not complete a runner that was stopped.
  for (const Ref<IAction>& node : nodes) {
    if (node->WaitToCompleted()) node->RemoveActionStateChanged(Handler());
  }
  nodes.clear();
  ProcessCompleted.Invoke(self, true);
}

void Process::CompleteProcess() {
  afterNodes.clear();
  ProcessCompleted.Invoke(RefTo(this), false);
}

}  // namespace quillon
