/*
 * Describes the UI's base component as a Behaviour with no fields of its own.
 */
#include "platform/engine/ui/UIBehaviour.h"

#include "platform/engine/object/GameObject.h"
namespace quillon::engine {

const TypeInfo& UIBehaviour::StaticType() {
  static const TypeInfo type = ClassBuilder<UIBehaviour, Behaviour>("Engine.UI.UIBehaviour").Build();
  return type;
}

}  // namespace quillon::engine
