/*
 * Ties its object's rotation to a light. Start settles which transform to follow, and LateUpdate
 * derives the rotation from it again on each call.
 */
#include "scene/effects/ReflectionLight.h"

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& ReflectionLight::StaticType() {
  static const TypeInfo type = ClassBuilder<ReflectionLight, engine::Behaviour>("Quillon.ReflectionLight")
                                   .Field("upAxis", &ReflectionLight::upAxis)
                                   .Field("mainLight", &ReflectionLight::mainLight)
                                   .Build();
  return type;
}

// An assigned light wins, then the runtime's main light, then a tagged object.
void ReflectionLight::Start() {
  if (mainLight) return;
  if (Ref<GameRuntime> runtime = GameRuntime::instance(); runtime && runtime->mainLight) {
    mainLight = runtime->mainLight->GetTransform();
  } else if (Ref<engine::GameObject> tagged = engine::GameObject::FindWithTag("MainLight")) {
    mainLight = tagged->GetTransform();
  }
}

void ReflectionLight::LateUpdate() {
  if (!mainLight) return;
  // The turn is the left factor, so it applies after the light's own rotation and upAxis counts in
  // world space.
  GetTransform()->SetRotation(engine::Quaternion::AngleAxis(179, upAxis) * mainLight->Rotation());
}

}  // namespace quillon
