/*
 * Looks up the entity id stored on an object, where 0 stands for a null object, no mark, or a mark
 * whose ID was never set.
 */
#include "gameplay/entities/EntityInfo.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& EntityInfo::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EntityInfo, engine::Behaviour>("Quillon.EntityInfo").Field("ID", &EntityInfo::ID).Build();
  return type;
}

int64_t EntityInfo::findEntityID(const Ref<engine::GameObject>& object) {
  if (!object) return 0;
  const Ref<EntityInfo> info = object->GetComponent<EntityInfo>();
  return info ? info->ID : 0;
}

}  // namespace quillon
