/*
 * Chooses the scene's main light, applies the document to it if it was made here, and keeps its
 * shadows in step with the quality level. OnInit subscribes to quality changes and OnDestroy
 * unsubscribes; in between, Refresh picks the light and Load works on it. Two weak references
 * remember which light was made here and which one the shadow answer belongs to.
 */
#include "scene/settings/LightSerializer.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "runtime/root/GameRuntime.h"
#include "scene/settings/SceneRoot.h"

namespace quillon {

const TypeInfo& LightSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<LightSerializer, ISceneSerializer>("Quillon.LightSerializer").Build();
  return type;
}

void LightSerializer::OnInit() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->qualityChangeEvent.Add(
        Event<int32_t>::Listener::Bind(RefTo(this), &LightSerializer::OnQualityChange));
  }
}

void LightSerializer::OnDestroy() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    // Binds the same object and method as OnInit did, so that the listener given to Remove matches
    // the one added.
    runtime->qualityChangeEvent.Remove(
        Event<int32_t>::Listener::Bind(RefTo(this), &LightSerializer::OnQualityChange));
  }
}

void LightSerializer::Take(const Ref<engine::Light>& light) {
  mainLight = light;
  // Only the light this serializer made takes the document's section, not a later scene's own.
  isCreated = light && created_.Lock() == light;
}

// Tries the runtime's light, then the tagged object, and creates one only when both are missing.
// The last two outcomes are also stored in the runtime, so the next Refresh takes the first path.
void LightSerializer::Refresh() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (runtime && runtime->mainLight) {
    Take(runtime->mainLight);
    return;
  }
  if (Ref<engine::GameObject> tagged = engine::GameObject::FindWithTag("MainLight")) {
    tagged->SetTag("MainLight");
    Take(tagged->GetComponent<engine::Light>());
  } else {
    Ref<engine::GameObject> object = engine::GameObject::Create("MainLight");
    object->SetTag("MainLight");
    if (Ref<engine::GameObject> root = SceneRoot::Get())
      object->GetTransform()->SetParent(root->GetTransform());
    Ref<engine::Light> light = object->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->shadows = engine::LightShadows::Soft;
    light->shadowResolution = engine::LightShadowResolution::FromQualitySettings;
    created_ = light;
    Take(light);
  }
  if (runtime) runtime->mainLight = mainLight;
}

// Lets go of the light without destroying it. created_ is kept on purpose: if a later Refresh
// meets the same light, Take still recognises it as made here.
void LightSerializer::Clear() {
  mainLight = nullptr;
  isCreated = false;
  isShadowEnabled = false;
  shadowsTakenOf_ = nullptr;
}

void LightSerializer::Load(const Ref<JsonData>& sceneData) {
  if (!mainLight) return;
  bool applied = false;
  if (Ref<JsonData> light = sceneData->GetField("light"); light && isCreated) {
    LoadLightData(light);
    applied = true;
  }
  Ref<GameRuntime> runtime = GameRuntime::instance();
  // Without a runtime there is no quality level to follow, so the light keeps the shadow type it
  // has.
  if (!runtime) return;
  // A load at a low quality finds the shadows switched off by that quality; for the light they were
  // taken from before, the earlier answer stands unless the document just set them.
  if (applied || shadowsTakenOf_.Lock() != mainLight) {
    isShadowEnabled = mainLight->shadows != engine::LightShadows::None;
    shadowsTakenOf_ = mainLight;
  }
  OnQualityChange(runtime->qualityLevel);
}

void LightSerializer::LoadLightData(const Ref<JsonData>& d) {
  engine::Light& light = *mainLight;
  light.GetTransform()->SetEulerAngles(d->Vector3Field("euler", {}));
  light.color = d->ColorField("color", {0, 0, 0, 0});
  light.shadows = static_cast<engine::LightShadows>(d->IntField("shadow_type", 0));
  light.intensity = d->FloatField("intensity", 0);
  // Strength is capped just below full: 1.0 in the document becomes 0.99, and a negative value
  // becomes 0.
  light.shadowStrength = std::clamp(d->FloatField("shadow_strength", 0), 0.0f, 0.99f);
  light.cullingMask = d->IntField("culling_mask", 0);
}

// Runs at the end of a load and on each quality event. It overwrites the shadow type, so the
// document's choice between hard and soft only counts as "has shadows".
void LightSerializer::OnQualityChange(int32_t qualityLevel) {
  if (!mainLight) return;
  if (!isShadowEnabled) {
    mainLight->shadows = engine::LightShadows::None;
  } else if (qualityLevel >= 3) {
    mainLight->shadows = engine::LightShadows::Soft;
  } else if (qualityLevel == 2) {
    mainLight->shadows = engine::LightShadows::Hard;
  } else {
    mainLight->shadows = engine::LightShadows::None;
  }
}

}  // namespace quillon
