/*
 * Records where static renderers sit in the baked lightmaps and writes those placements back to
 * the renderers. Reset fills the list from the current object tree; Apply, which also runs at
 * Start, replays it. The list is the only link between the two, so renderers added after a Reset
 * are not covered until the next one.
 */
#include "scene/settings/PrefabLightMapData.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<LightMapData>) {
  static const TypeInfo type = StructBuilder<LightMapData>("Quillon.LightMapData")
                                   .Field("renderer", &LightMapData::renderer)
                                   .Field("lightmapIndex", &LightMapData::lightmapIndex)
                                   .Field("lightmapScaleOffset", &LightMapData::lightmapScaleOffset)
                                   .Build();
  return type;
}

const TypeInfo& PrefabLightMapData::StaticType() {
  static const TypeInfo type =
      ClassBuilder<PrefabLightMapData, engine::Behaviour>("Quillon.PrefabLightMapData")
          .Field("lightMapDatas", &PrefabLightMapData::lightMapDatas)
          .Field("lightMap", &PrefabLightMapData::lightMap)
          .Build();
  return type;
}

void PrefabLightMapData::Apply() {
  for (const LightMapData& data : lightMapDatas) {
    // A recorded renderer may have been removed since; its entry is skipped and the others still
    // apply.
    if (!data.renderer) continue;
    data.renderer->lightmapIndex = data.lightmapIndex;
    data.renderer->lightmapScaleOffset = data.lightmapScaleOffset;
  }
}

void PrefabLightMapData::Reset() {
  // Cleared first so that recording again replaces the list and does not add duplicates.
  lightMapDatas.clear();
  for (const auto& renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
    if (renderer->GetGameObject()->IsStatic()) {
      lightMapDatas.push_back({renderer, renderer->lightmapIndex, renderer->lightmapScaleOffset});
    }
  }
}

}  // namespace quillon
