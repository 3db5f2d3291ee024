/*
 * Packs instance matrices and lightmap offsets into pooled batches and issues one instanced draw
 * for each non-empty batch. Data comes in one renderer at a time through AddRenderer or in blocks
 * through Merge; both ask RequestBatchData for room, which opens a new batch only when the last is
 * full. Clear gives the batches back but keeps the material copy for refilling, while Destroy
 * gives up the copy and so ends drawing.
 */
#include "scene/instancing/InstancingUnit.h"

#include <algorithm>

#include "platform/engine/object/Transform.h"
#include "platform/engine/render/frame/Graphics.h"
#include "scene/instancing/InstancingBatchDataCache.h"
#include "scene/instancing/InstancingGroup.h"
#include "scene/utility/ShaderProperty.h"

namespace quillon {

using engine::Matrix4x4;

const TypeInfo& InstancingUnit::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancingUnit, Object>("Quillon.InstancingUnit")
                                   .Field("mesh", &InstancingUnit::mesh)
                                   .Field("sharedMaterial", &InstancingUnit::sharedMaterial)
                                   .Field("material", &InstancingUnit::material)
                                   .Field("enableExtraTransform", &InstancingUnit::enableExtraTransform)
                                   .Field("isGrass", &InstancingUnit::isGrass)
                                   .Build();
  return type;
}

InstancingUnit::InstancingUnit(InstancingGroup& owner, Ref<engine::Mesh> unitMesh,
                               Ref<engine::Material> shared)
    : group(&owner), mesh(std::move(unitMesh)), sharedMaterial(std::move(shared)) {
  // A copy, because the unit sets a keyword and the stamp vector on it, which must not reach other
  // users of the shared material.
  material = MakeRef<engine::Material>(*sharedMaterial);
  isGrass = sharedMaterial->HasProperty(ShaderProperty::stampVector);
  express = MakeRef<InstancingExpressGrow>();
  express->instancingUnit = this;
  express->Init();
  // materialBlock is made only here, and Draw uses it whenever enableLightMap is on, so the
  // setting must be settled before units are created.
  if (group->config->enableLightMap) {
    materialBlock = MakeRef<engine::MaterialPropertyBlock>();
    material->EnableKeyword("LIGHTMAP_ON");
  }
}

InstancingUnit::~InstancingUnit() {
  // An effect still held elsewhere then finds null and does nothing.
  if (express) express->instancingUnit = nullptr;
}

InstancingBatchData& InstancingUnit::RequestBatchData() {
  if (!batches.empty() && !batches.back()->IsFull()) return *batches.back();
  batches.push_back(InstancingBatchDataCache::Get());
  return *batches.back();
}

void InstancingUnit::AddRenderer(const engine::Renderer& renderer) {
  RequestBatchData().Add(renderer.LocalToWorldMatrix(), renderer.lightmapScaleOffset);
}

void InstancingUnit::Merge(const InstancingUnit& unit) {
  for (const Ref<InstancingBatchData>& source : unit.batches) {
    int32_t copied = 0;
    while (copied < source->Count) {
      InstancingBatchData& target = RequestBatchData();
      // Never 0, as RequestBatchData returns a batch with room, so the loop ends. With 200 to copy
      // and 156 already in the last batch, 100 go there and 100 into a new one.
      const int32_t count = std::min(source->Count - copied, target.Remain());
      std::copy_n(source->matrices.begin() + copied, count, target.matrices.begin() + target.Count);
      std::copy_n(source->lightmapDatas.begin() + copied, count, target.lightmapDatas.begin() + target.Count);
      target.Count += count;
      copied += count;
    }
  }
}

void InstancingUnit::Clear() {
  for (const Ref<InstancingBatchData>& batch : batches) InstancingBatchDataCache::Release(batch);
  batches.clear();
}

bool InstancingUnit::IsEmpty() const {
  return std::none_of(batches.begin(), batches.end(), [](const auto& batch) { return batch->Count > 0; });
}

void InstancingUnit::Destroy() {
  if (material) engine::EngineObject::Destroy(material);
  // Null makes Draw return early and a repeated Destroy do nothing.
  material = nullptr;
}

void InstancingUnit::Draw() {
  const InstancingConfig& config = *group->config;
  if (!mesh || !material || !config.isGPUInstancingSupported) return;
  if (config.target && isGrass) {
    const engine::Vector3 at = config.target->Position();
    // x, y and z carry the centre and w the radius. Without a target the last written value stays.
    material->SetVector(ShaderProperty::stampVector, engine::Vector4(at.x, at.y, at.z, config.stampRadius));
  }
  for (const Ref<InstancingBatchData>& batch : batches) {
    if (batch->Count <= 0) continue;
    const std::span<const Matrix4x4> matrices =
        enableExtraTransform
            ? batch->ApplyMatrix(matrix)
            : std::span<const Matrix4x4>(batch->matrices).first(static_cast<size_t>(batch->Count));
    // One block serves all batches, so it is refilled before each draw. The array goes in at full
    // capacity, while batch->Count is passed as the number to draw.
    if (config.enableLightMap)
      materialBlock->SetVectorArray(ShaderProperty::lightmapST, batch->lightmapDatas);
    engine::Graphics::DrawMeshInstanced(mesh, 0, material, matrices, batch->Count, materialBlock.Get(),
                                        config.castShadows, config.receiveShadows, config.layer);
  }
}

}  // namespace quillon
