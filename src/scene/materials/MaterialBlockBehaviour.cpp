/*
 * Lays a record of property overrides over those a renderer already has, using one property block
 * that is kept between reloads.
 */
#include "scene/materials/MaterialBlockBehaviour.h"

#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

const TypeInfo& MaterialBlockBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MaterialBlockBehaviour, engine::Behaviour>("Quillon.MaterialBlockBehaviour")
          .Field("propertyAsset", &MaterialBlockBehaviour::propertyAsset)
          .Build();
  return type;
}

void MaterialBlockBehaviour::Reload() {
  Ref<engine::Renderer> renderer = GetGameObject()->GetComponent<engine::Renderer>();
  if (!renderer) return;
  // The asset's record replaces propertyData on every reload; without an asset, a record set
  // directly is used.
  if (propertyAsset) propertyData = propertyAsset->propertyData;
  if (!propertyData) return;
  if (!block_) block_ = MakeRef<engine::MaterialPropertyBlock>();
  block_->Clear();
  // SetPropertyBlock replaces the renderer's whole block, so its current overrides are read in
  // before the record's go on top.
  renderer->GetPropertyBlock(*block_);
  propertyData->ApplyProperties(*block_);
  renderer->SetPropertyBlock(*block_);
}

}  // namespace quillon
