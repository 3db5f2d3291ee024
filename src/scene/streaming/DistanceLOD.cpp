/*
 * Adds a SceneObject to its own object at creation and picks that object's level from
 * visibleDistance, hiding the whole node when out of range.
 */
#include "scene/streaming/DistanceLOD.h"

#include "platform/engine/object/GameObject.h"
#include "scene/streaming/SceneObject.h"

namespace quillon {

const TypeInfo& DistanceLOD::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DistanceLOD, engine::Behaviour>("Quillon.DistanceLOD")
          .Field("visibleDistance", &DistanceLOD::visibleDistance, FieldFlags::SerializeField)
          .Build();
  return type;
}

void DistanceLOD::Awake() {
  const Ref<SceneObject> sceneObject = GetGameObject()->AddComponent<SceneObject>();
  sceneObject->lodExpressType = SceneLODExpressType::HideNode;
  // Both limits are strict: 60 gives Middle, while 30 or the default 10 keeps the level the
  // SceneObject starts with.
  if (visibleDistance > 60) {
    sceneObject->lodLevel = SceneLODLevel::High;
  } else if (visibleDistance > 30) {
    sceneObject->lodLevel = SceneLODLevel::Middle;
  }
}

}  // namespace quillon
