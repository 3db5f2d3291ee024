#pragma once
/// The baked lightmaps that renderers index.

#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine {

/// One lightmap: its colour, its dominant directions and its shadow mask; any may be null.
struct LightmapData {
  Ref<Texture2D> lightmapColor;
  Ref<Texture2D> lightmapDir;
  Ref<Texture2D> shadowMask;
};

enum class LightmapsMode : int32_t { NonDirectional = 0, CombinedDirectional = 1 };

/// One per world. The list is copied in and out, so that editing a list read from here changes nothing
/// until it is set again. Main thread.
class LightmapSettings {
 public:
  static std::vector<LightmapData> Lightmaps();
  static void SetLightmaps(std::vector<LightmapData> lightmaps);
  static LightmapsMode Mode();
  static void SetMode(LightmapsMode mode);
};

const TypeInfo& DescribeType(TypeTag<LightmapData>);
const TypeInfo& DescribeType(TypeTag<LightmapsMode>);

}  // namespace quillon::engine
