/*
 * Holds the behaviours for one repeated call in the order they were added and runs the hook on
 * them. An entry counts only while its behaviour's slot for this call equals the entry's index, so
 * Remove just resets the slot and Compact closes the gaps outside the loop.
 */
#include "platform/engine/object/FrameList.h"

#include "platform/engine/imgui/Gui.h"
#include "platform/engine/object/World.h"

namespace quillon::engine {

namespace {

void CallHook(Behaviour& behaviour, FrameCall call) {
  switch (call) {
    case FrameCall::Update:
      behaviour.Update();
      break;
    case FrameCall::LateUpdate:
      behaviour.LateUpdate();
      break;
    case FrameCall::FixedUpdate:
      behaviour.FixedUpdate();
      break;
    case FrameCall::Gui:
      Gui::BeginBehaviourPass();
      behaviour.OnGUI();
      break;
  }
}

}  // namespace

FrameList::~FrameList() {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (IsCurrent(i)) items_[i].Get()->slots_[static_cast<size_t>(call_)] = -1;
  }
}

// A behaviour removed at index 2 and added again at 5 has slot 5: entry 2 is stale, entry 5 is
// current, and the hook runs once.
bool FrameList::IsCurrent(size_t index) const {
  return items_[index].Get()->slots_[static_cast<size_t>(call_)] == static_cast<int32_t>(index);
}

void FrameList::Add(Behaviour& behaviour) {
  int32_t& slot = behaviour.slots_[static_cast<size_t>(call_)];
  if (slot >= 0) return;
  slot = static_cast<int32_t>(items_.size());
  items_.push_back(RefTo(&behaviour));
}

void FrameList::Remove(Behaviour& behaviour) {
  int32_t& slot = behaviour.slots_[static_cast<size_t>(call_)];
  if (slot < 0) return;
  // The entry stays, and keeps its behaviour alive, until the next compaction: a hook that destroys its
  // own behaviour then returns into a live object, and removing many costs one pass, not one each.
  slot = -1;
  ++holes_;
}

void FrameList::Walk() {
  if (holes_ > 0) Compact();
  const size_t count = items_.size();
  for (size_t i = 0; i < count; ++i) {
    // Refers to the behaviour, not to the vector element, because a hook that adds behaviours may
    // make items_ reallocate.
    Behaviour& behaviour = *items_[i].Get();
    if (!IsCurrent(i) || !behaviour.started_) continue;
    World::Guard(behaviour, [&] { CallHook(behaviour, call_); });
  }
  if (holes_ > 0) Compact();
}

// Keeps the order: with A, B, C and B removed, C moves from 2 to 1 and its slot becomes 1.
void FrameList::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!IsCurrent(i)) continue;
    if (kept != i) {
      items_[kept] = std::move(items_[i]);
      items_[kept].Get()->slots_[static_cast<size_t>(call_)] = static_cast<int32_t>(kept);
    }
    ++kept;
  }
  items_.resize(kept);
  holes_ = 0;
}

}  // namespace quillon::engine
