/*
 * Carries three ambient colours between the scene document and the engine's current render
 * settings. A load keeps the "ambient" object and applies it through ReloadData; a save fills that
 * object from the settings and keeps it in the same member. A later ReloadData therefore applies
 * whichever came last.
 */
#include "scene/settings/AmbientSerializer.h"

#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {

const TypeInfo& AmbientSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AmbientSerializer, ISceneSerializer>("Quillon.AmbientSerializer").Build();
  return type;
}

void AmbientSerializer::Load(const Ref<JsonData>& sceneData) {
  ambientData = sceneData->GetField("ambient");
  ReloadData();
}

void AmbientSerializer::ReloadData() {
  // Without an "ambient" section the render settings stay as they were; they are not reset to
  // black.
  if (!ambientData) return;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientSkyColor = ambientData->ColorField("sky_color", {0, 0, 0, 0});
  settings.ambientEquatorColor = ambientData->ColorField("equator_color", {0, 0, 0, 0});
  settings.ambientGroundColor = ambientData->ColorField("ground_color", {0, 0, 0, 0});
}

void AmbientSerializer::Save(const Ref<JsonData>& sceneData) {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  ambientData = sceneData->GetOrAddField("ambient", JsonType::Object);
  ambientData->SetField("sky_color", JsonData::From(settings.ambientSkyColor));
  ambientData->SetField("equator_color", JsonData::From(settings.ambientEquatorColor));
  ambientData->SetField("ground_color", JsonData::From(settings.ambientGroundColor));
}

}  // namespace quillon
