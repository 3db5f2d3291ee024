#pragma once
/// The "fog" section: fog on or off, its mode, distances, colour and density.

#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Keeps the section last loaded or saved, so that ReloadData can apply it again. Main thread.
class FogSerializer final : public Extends<FogSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<JsonData> fogData;

  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
  void ReloadData() override;
};

}  // namespace quillon
