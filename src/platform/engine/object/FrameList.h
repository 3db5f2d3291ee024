#pragma once
/// The behaviours that receive one repeated call, in a stable order.

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "platform/engine/object/FrameCall.h"

namespace quillon::engine {

class Behaviour;

/// Removal leaves a hole that the next walk closes, so that behaviours may leave the list from inside
/// the call; a steady frame allocates nothing. Main thread only.
class FrameList {
 public:
  explicit FrameList(FrameCall call) : call_(call) {}
  FrameList(const FrameList&) = delete;
  FrameList& operator=(const FrameList&) = delete;
  ~FrameList();

  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);
  /// Calls the hook on every started behaviour present when the walk began; behaviours added meanwhile
  /// wait for the next walk.
  void Walk();
  size_t Size() const noexcept { return items_.size() - holes_; }

 private:
  /// Whether the entry at `index` is still its behaviour's place in this list.
  bool IsCurrent(size_t index) const;
  void Compact();

  FrameCall call_;
  std::vector<Ref<Behaviour>> items_;  // each behaviour records its index here; -1 once removed
  size_t holes_ = 0;
};

}  // namespace quillon::engine
