#pragma once
/// Clears a trail's points when its object starts, so that a reused template does not streak.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/TrailRenderer.h"

namespace quillon {

/// Takes `trialRender`, or the trail on its own object. Main thread.
class TrailBugFix final : public Extends<TrailBugFix, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::TrailRenderer> trialRender;

  void Start() override;
};

}  // namespace quillon
