/*
 * Registers the mesh effect base and gives its enable, disable and resize callbacks one shared
 * path to the graphic on the same object.
 */
#include "platform/engine/ui/MeshModifier.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Graphic.h"

namespace quillon::engine {

const TypeInfo& BaseMeshEffect::StaticType() {
  static const TypeInfo type = ClassBuilder<BaseMeshEffect, UIBehaviour>("Engine.UI.BaseMeshEffect").Build();
  return type;
}

void BaseMeshEffect::MarkGraphic() {
  if (!IsAlive() || OwnerOrNull() == nullptr) return;
  if (Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace quillon::engine
