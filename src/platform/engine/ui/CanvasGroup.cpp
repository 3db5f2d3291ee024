/*
 * Combines the settings of the canvas groups above a component into one alpha, one interactable
 * flag and one raycast flag. The three queries share one walk from the component's object up
 * through its parents, and nothing is cached, so a changed field counts from the next query on.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

// Visits the enabled groups that apply to the component's object, nearest first.
template <class Visit>
void ForEachGroup(const Component& component, Visit&& visit) {
  if (!component.IsAlive()) return;
  for (Ref<Transform> at = component.GetTransform(); at; at = at->Parent()) {
    for (const auto& group : at->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      visit(*group);
      // Checked after the visit: a group that ignores its parents still applies itself and only
      // ends the walk.
      if (group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

const TypeInfo& CanvasGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<CanvasGroup, Behaviour>("Engine.UI.CanvasGroup")
                                   .Field("alpha", &CanvasGroup::alpha)
                                   .Field("interactable", &CanvasGroup::interactable)
                                   .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                   .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
                                   .Build();
  return type;
}

float CanvasGroup::AlphaFor(const Component& component) {
  float alpha = 1;
  // Groups of 0.8 and 0.5 give 0.4; without a group the result stays 1. The product is not clamped
  // here.
  ForEachGroup(component, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableFor(const Component& component) {
  bool allowed = true;
  // One group that refuses is enough; a group further up cannot allow it again.
  ForEachGroup(component, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

bool CanvasGroup::BlocksRaycastsFor(const Component& component) {
  bool blocks = true;
  ForEachGroup(component, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace quillon::engine
