/*
 * Empties a trail once at start, looking on its own object when none is assigned, and does nothing
 * when there is no trail at all.
 */
#include "scene/effects/TrailBugFix.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& TrailBugFix::StaticType() {
  static const TypeInfo type = ClassBuilder<TrailBugFix, engine::Behaviour>("Quillon.TrailBugFix")
                                   .Field("trialRender", &TrailBugFix::trialRender)
                                   .Build();
  return type;
}

void TrailBugFix::Start() {
  if (!trialRender) trialRender = GetGameObject()->GetComponent<engine::TrailRenderer>();
  if (trialRender) trialRender->Clear();
}

}  // namespace quillon
