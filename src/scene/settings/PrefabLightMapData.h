#pragma once
/// Baked lightmap placements of a template's static renderers, put back when an instance starts.

#include <cstdint>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// One static renderer's lightmap index and scale-offset.
struct LightMapData {
  Ref<engine::Renderer> renderer;
  int32_t lightmapIndex = -1;
  engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
};

/// Main thread.
class PrefabLightMapData final : public Extends<PrefabLightMapData, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<LightMapData> lightMapDatas;
  /// A lightmap for the scripts; the component itself does not read it.
  Ref<engine::Texture> lightMap;

  /// Gives each live recorded renderer its lightmap index and scale-offset.
  void Apply();
  /// Records every active static renderer on the object and below it.
  void Reset();

  void Start() override { Apply(); }
};

const TypeInfo& DescribeType(TypeTag<LightMapData>);

}  // namespace quillon
