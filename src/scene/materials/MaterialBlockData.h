#pragma once
/// Per-renderer property overrides written as text: colours, vectors, floats and textures by name.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/material/MaterialPropertyBlock.h"

namespace quillon {

/// The overrides as authored, with each value parsed once. Main thread.
class MaterialBlockData final : public Extends<MaterialBlockData, Object> {
 public:
  static const TypeInfo& StaticType();

  enum class PropType : int32_t { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4 };

  /// A parsed value: none, a colour, a 4-vector, a float or a texture.
  using Value = std::variant<std::monostate, engine::Color, engine::Vector4, float, Ref<engine::Texture>>;

  struct Property {
    PropType type = PropType::Float;
    std::string name;
    std::string value;
    Value valueBox;
  };

  std::vector<Property> properties;

  /// Parses every property; one that fails is skipped with a warning and the others still parse.
  void ParseProperties();
  /// Parses one property by its type; a colour or vector part that is no number throws FormatError.
  static void ParseProperty(Property& property);
  /// Four comma-separated parts, further parts ignored; white for fewer than four.
  static engine::Color String2Color(std::string_view value);
  /// The same, the zero vector for fewer than four parts.
  static engine::Vector4 String2Vector(std::string_view value);
  /// Sets every parsed value on the block; a value of the wrong kind throws InvalidCastError.
  void ApplyProperties(engine::MaterialPropertyBlock& block) const;
  static void ApplyProperty(engine::MaterialPropertyBlock& block, const Property& property);
};

/// The overrides as a data asset; they are parsed when the asset loads.
class MaterialBlockAsset final : public Extends<MaterialBlockAsset, engine::DataAsset> {
 public:
  static const TypeInfo& StaticType();

  Ref<MaterialBlockData> propertyData = MakeRef<MaterialBlockData>();

 protected:
  void OnEnable() override { propertyData->ParseProperties(); }
};

const TypeInfo& DescribeType(TypeTag<MaterialBlockData::PropType>);

}  // namespace quillon
