#pragma once
/// The "light" section and the main light's shadows, which follow the game's quality level.

#include <cstdint>

#include "platform/engine/render/camera/Light.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Refresh finds the main light (the runtime's, else the object tagged "MainLight") or makes one; only
/// a light it made takes the document's "light" section. Whether the light casts shadows at all is
/// taken at a load; the kind of shadow follows the quality level from then on. Never saves. Main thread.
class LightSerializer final : public Extends<LightSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Light> mainLight;
  /// True while `mainLight` is the light this serializer made.
  bool isCreated = false;
  bool isShadowEnabled = false;

  void OnInit() override;
  void OnDestroy() override;
  void Refresh() override;
  void Clear() override;
  void Load(const Ref<JsonData>& sceneData) override;

  void LoadLightData(const Ref<JsonData>& lightData);
  /// None without shadows; otherwise soft from High up, hard at Middle, none below.
  void OnQualityChange(int32_t qualityLevel);

 private:
  void Take(const Ref<engine::Light>& light);

  WeakRef<engine::Light> created_;         // the light this serializer made
  WeakRef<engine::Light> shadowsTakenOf_;  // the light `isShadowEnabled` was taken from
};

}  // namespace quillon
