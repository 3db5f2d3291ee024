/*
 * Copies fog state between the document's "fog" object and the engine's current render settings.
 * Load and Save both leave the section in one shared member, and ReloadData applies that member
 * again without needing the document.
 */
#include "scene/settings/FogSerializer.h"

#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {

const TypeInfo& FogSerializer::StaticType() {
  static const TypeInfo type = ClassBuilder<FogSerializer, ISceneSerializer>("Quillon.FogSerializer").Build();
  return type;
}

void FogSerializer::Load(const Ref<JsonData>& sceneData) {
  fogData = sceneData->GetField("fog");
  ReloadData();
}

void FogSerializer::ReloadData() {
  // No section means no change: fog set up earlier stays on. A section that is present but lacks
  // "enable" turns fog off.
  if (!fogData) return;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.fog = fogData->BoolField("enable", false);
  settings.fogMode = static_cast<engine::FogMode>(fogData->IntField("fogMode", 0));
  settings.fogStartDistance = fogData->FloatField("fogStartDistance", 0);
  settings.fogEndDistance = fogData->FloatField("fogEndDistance", 0);
  settings.fogColor = fogData->ColorField("fogColor", {0, 0, 0, 0});
  settings.fogDensity = fogData->FloatField("fogDensity", 0);
}

void FogSerializer::Save(const Ref<JsonData>& sceneData) {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  fogData = sceneData->GetOrAddField("fog", JsonType::Object);
  fogData->SetField("enable", JsonData::From(settings.fog));
  // The mode is stored as the enum's number and cast back on reading, so renumbering FogMode would
  // change the meaning of saved documents.
  fogData->SetField("fogMode", JsonData::From(static_cast<int32_t>(settings.fogMode)));
  fogData->SetField("fogStartDistance", JsonData::From(settings.fogStartDistance));
  fogData->SetField("fogEndDistance", JsonData::From(settings.fogEndDistance));
  fogData->SetField("fogColor", JsonData::From(settings.fogColor));
  fogData->SetField("fogDensity", JsonData::From(settings.fogDensity));
}

}  // namespace quillon
