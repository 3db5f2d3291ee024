/*
 * Registers the graphic type and applies its mask switch: a real change marks the vertices dirty,
 * while setting the current value does nothing.
 */
#include "platform/engine/ui/MaskableGraphic.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& MaskableGraphic::StaticType() {
  static const TypeInfo type = ClassBuilder<MaskableGraphic, Graphic>("Engine.UI.MaskableGraphic").Build();
  return type;
}

void MaskableGraphic::setMaskable(bool maskable) {
  if (maskable_ == maskable) return;
  maskable_ = maskable;
  SetVerticesDirty();
}

}  // namespace quillon::engine
