#pragma once
/// Applies a property-override record to the renderer of its object whenever it is enabled.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "scene/materials/MaterialBlockData.h"

namespace quillon {

/// The renderer's current overrides stay where the record names nothing. Main thread.
class MaterialBlockBehaviour final : public Extends<MaterialBlockBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<MaterialBlockAsset> propertyAsset;
  Ref<MaterialBlockData> propertyData;

  void Reload();

  void OnEnable() override { Reload(); }

 private:
  Ref<engine::MaterialPropertyBlock> block_;
};

}  // namespace quillon
