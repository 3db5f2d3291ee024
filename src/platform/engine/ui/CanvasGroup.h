#pragma once
/// Fades a UI subtree and switches its input off as one.

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Groups multiply down the hierarchy until one ignores its parents. Main thread only.
class CanvasGroup final : public Extends<CanvasGroup, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// 0 (invisible) to 1, multiplied into every graphic below.
  float alpha = 1;
  /// False makes every selectable below non-interactable.
  bool interactable = true;
  /// False lets pointers pass through every graphic below.
  bool blocksRaycasts = true;
  /// The groups above this one are not applied below it.
  bool ignoreParentGroups = false;

  /// The product of the enabled groups' alphas that apply to a component's object.
  static float AlphaFor(const Component& component);
  /// Whether every group that applies allows interaction, or pointer hits.
  static bool InteractableFor(const Component& component);
  static bool BlocksRaycastsFor(const Component& component);
};

}  // namespace quillon::engine
