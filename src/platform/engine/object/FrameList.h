#pragma once
/// The behaviours that receive one repeated call, in a stable order.

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "platform/engine/object/FrameCall.h"

namespace quillon::engine {

class Behaviour;

/// Removal leaves a hole that is closed after the walk, so that behaviours may leave the list from
/// inside the call; a steady frame allocates nothing. Main thread only.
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
  void Compact();

  FrameCall call_;
  std::vector<Ref<Behaviour>> items_;  // each behaviour records its index here
  size_t holes_ = 0;
  bool walking_ = false;
};

}  // namespace quillon::engine
