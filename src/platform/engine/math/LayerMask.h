#pragma once
/// A set of the 32 object layers, and the table of layer names.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// One bit per layer; 0 selects nothing and -1 everything.
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t value) : value(value) {}
  constexpr operator int32_t() const { return value; }

  constexpr bool Contains(int32_t layer) const {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
  }

  /// The layer of that name, or -1.
  static int32_t NameToLayer(std::string_view name);
  /// The name of a layer, empty when it has none.
  static std::string LayerToName(int32_t layer);
  /// The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// Names a layer for the whole process; the game's settings do this at start-up. Main thread only.
  /// Layers 0, 1, 2, 4 and 5 come named "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI".
  static void SetLayerName(int32_t layer, std::string name);
};

const TypeInfo& DescribeType(TypeTag<LayerMask>);

}  // namespace quillon::engine
