/*
 * Keeps one process-wide table of 32 layer names, indexed by layer number, which the lookups read
 * and SetLayerName changes. No lock guards it.
 */
#include "platform/engine/math/LayerMask.h"

#include <array>

#include "base/Error.h"

namespace quillon::engine {

namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> builtIn;
    builtIn[0] = "Default";
    builtIn[1] = "TransparentFX";
    builtIn[2] = "Ignore Raycast";
    builtIn[4] = "Water";
    builtIn[5] = "UI";
    return builtIn;
  }();
  return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int32_t layer = 0; layer < 32; ++layer) {
    // If two layers share a name, the lowest number wins.
    if (names[static_cast<size_t>(layer)] == name) return layer;
  }
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view name : names) {
    int32_t layer = NameToLayer(name);
    // Skips the -1 of an unknown name, which is no valid shift count. The shift is unsigned so
    // that layer 31 works too; "Water" and "UI" give 16 + 32 = 48.
    if (layer >= 0) bits |= 1u << layer;
  }
  return LayerMask(static_cast<int32_t>(bits));
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
  // Unlike LayerToName, which answers a bad number with an empty string, this throws.
  if (layer < 0 || layer >= 32) throw ArgumentError("a layer is a number from 0 to 31");
  LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

const TypeInfo& DescribeType(TypeTag<LayerMask>) {
  static const TypeInfo type =
      StructBuilder<LayerMask>("Engine.LayerMask").Field("value", &LayerMask::value).Build();
  return type;
}

}  // namespace quillon::engine
