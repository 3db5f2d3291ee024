#pragma once
/// The "tonemapping" section: the colour-grading effect on the main camera and its switch.

#include <optional>
#include <string>

#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Makes the effect on the main camera when needed, loads and saves its settings, gives it its material
/// and switches it with the game's screen effects. A load fails on a channel mixer without three
/// channels or curves missing one of their four. Main thread.
class TonemappingSerializer final : public Extends<TonemappingSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<TonemappingColorGrading> tonemapping;
  /// Logical path of the effect's material asset.
  std::string materialPath = "Materials/Game/tonemapping.mat";

  void OnInit() override;
  void OnDestroy() override;
  void Refresh() override;
  void Clear() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;

  /// True without a game runtime, else whether screen effects are shown.
  static bool CanEnable();
  void SetEnable(bool enable);
  void OnScreenEffectChange(bool enable);
  /// The effect, made on the main camera when missing; null without a main camera.
  Ref<TonemappingColorGrading> GetOrCreateTonemapping();

 private:
  void EnsureMaterial();

  std::optional<bool> loadedEnabled_;  // the document's "enabled" at the last load
};

}  // namespace quillon
