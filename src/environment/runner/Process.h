#pragma once
/// A sequential runner of actions: each runs when the one before it is done, and an action that waits
/// to be completed holds the line until it reports so.

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "environment/nodes/Action.h"

namespace quillon {

class IProcess;
/// Told when a runner ends: (sender, whether it was stopped).
using ProcessCompletedHandler = Delegate<void(Ref<IProcess>, bool)>;

/// What callers see of a sequential runner. Main thread.
class IProcess : public Object {
 public:
  virtual void Add(Ref<IAction> node) = 0;
  virtual void Clear(bool sendMessage) = 0;
  virtual int32_t Count() const = 0;
  virtual void Insert(Ref<IAction> node, int32_t index) = 0;
  virtual bool Remove(const Ref<IAction>& node) = 0;
  virtual bool RemoveAt(int32_t index) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

/// `nodes` holds the actions still to run, the current one first; `afterNodes` those started. The
/// runner holds its actions and listens to the waiting ones until they finish. Main thread.
class Process final : public IProcess {
 public:
  std::vector<Ref<IAction>> nodes;
  std::vector<Ref<IAction>> afterNodes;
  Event<Ref<IProcess>, bool> ProcessCompleted;

  /// Appends an action; null is ignored.
  void Add(Ref<IAction> node) override;
  void Add(const std::vector<Ref<IAction>>& actions);
  /// Cancels every action still to run and forgets them; the flag is not used.
  void Clear(bool sendMessage) override;
  int32_t Count() const override { return static_cast<int32_t>(nodes.size()); }
  /// Does nothing: kept so that callers of the interface compile.
  void Insert(Ref<IAction> /*node*/, int32_t /*index*/) override {}
  bool Remove(const Ref<IAction>& node) override;
  /// Throws IndexError for an index outside the list.
  bool RemoveAt(int32_t index) override;
  /// The action at the index, or null outside the list.
  Ref<IAction> GetNodeAtIndex(int32_t index) const;
  /// The current action, or null.
  Ref<IAction> Peek() const { return nodes.empty() ? nullptr : nodes.front(); }
  /// Runs the actions in order; completes at once without any.
  void Start() override;
  /// Cancels the started actions, drops the rest and reports a stop.
  void Stop() override;

 private:
  void Run();
  void OnNodeStateChanged(Ref<IAction> node, EnumActionState state);
  void CompleteProcess();
  ActionHandler Handler();
};

}  // namespace quillon
