#include "platform/engine/object/FrameList.h"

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
      behaviour.OnGUI();
      break;
  }
}

}  // namespace

FrameList::~FrameList() {
  for (auto& behaviour : items_) {
    if (behaviour) behaviour->slots_[static_cast<size_t>(call_)] = -1;
  }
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
  items_[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
  if (!walking_) Compact();
}

void FrameList::Walk() {
  walking_ = true;
  const size_t count = items_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = items_[i].Get();
    if (behaviour == nullptr || !behaviour->started_) continue;
    // Held for the call: the hook may destroy its own behaviour, which empties this slot.
    Ref<Behaviour> keep = items_[i];
    World::Guard(*behaviour, [&] { CallHook(*behaviour, call_); });
  }
  walking_ = false;
  if (holes_ > 0) Compact();
}

void FrameList::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]) continue;
    if (kept != i) {
      items_[kept] = std::move(items_[i]);
      items_[kept]->slots_[static_cast<size_t>(call_)] = static_cast<int32_t>(kept);
    }
    ++kept;
  }
  items_.resize(kept);
  holes_ = 0;
}

}  // namespace quillon::engine
