/*
 * Describes the hand-set layout sizes to the type system and turns a change of them into a queued
 * layout pass. Its public fields are plain data, so writing one has no effect on the layout until
 * SetDirty runs, directly or through enabling and disabling.
 */
#include "platform/engine/ui/layout/LayoutElement.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"

namespace quillon::engine {

const TypeInfo& LayoutElement::StaticType() {
  // The names given here differ from the members behind them, such as "ignoreLayout" for `ignore`,
  // so renaming a member leaves the described name as it was.
  static const TypeInfo type = ClassBuilder<LayoutElement, UIBehaviour>("Engine.UI.LayoutElement")
                                   .Field("ignoreLayout", &LayoutElement::ignore)
                                   .Field("minWidth", &LayoutElement::minWidthValue)
                                   .Field("minHeight", &LayoutElement::minHeightValue)
                                   .Field("preferredWidth", &LayoutElement::preferredWidthValue)
                                   .Field("preferredHeight", &LayoutElement::preferredHeightValue)
                                   .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
                                   .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
                                   .Field("layoutPriority", &LayoutElement::priority)
                                   .Build();
  return type;
}

void LayoutElement::SetDirty() {
  if (!IsActive()) return;
  // An object without a RectTransform has nothing to lay out, so the call ends quietly.
  if (Ref<RectTransform> rect = RectTransform::Find(*this)) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace quillon::engine
