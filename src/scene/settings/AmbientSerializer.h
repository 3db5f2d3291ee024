#pragma once
/// The "ambient" section: the three gradient ambient colours.

#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Keeps the section last loaded or saved, so that ReloadData can apply it again. Main thread.
class AmbientSerializer final : public Extends<AmbientSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<JsonData> ambientData;

  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
  void ReloadData() override;
};

}  // namespace quillon
