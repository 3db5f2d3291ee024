/*
 * Turns property overrides written as text into typed values and sets them on a material property
 * block. The work has two stages that meet in valueBox: ParseProperties fills it according to each
 * property's type, and ApplyProperties later reads it without touching the text again. Text edited
 * after parsing therefore has no effect until it is parsed once more. A property whose box is
 * still empty is passed over when applying, so one bad entry does not hold back the others.
 */
#include "scene/materials/MaterialBlockData.h"

#include <charconv>

#include "base/Error.h"
#include "base/Text.h"
#include "content/bundles/AssetBundleManager.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

// Strips spaces and tabs only; a line break stays and makes StrictFloat reject the text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole part must be a number, as authored in invariant form.
float StrictFloat(std::string_view text) {
  // from_chars does not skip leading blanks, so a part such as " 0.5" from "1, 0.5" has to be
  // trimmed first.
  text = Trim(text);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and still reports success: "1.5x" gives
  // 1.5 with end at the x. Comparing end with the end of the text turns that into an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw FormatError("not a number: '" + std::string(text) + "'");
  }
  return value;
}

// Used for single floats, where bad text becomes 0 instead of an error: "1,5" stops at the comma,
// fails the strict check and yields 0.
float LenientFloat(std::string_view text) {
  try {
    return StrictFloat(text);
  } catch (const FormatError&) {
    return 0;
  }
}

// The table is indexed by the enum's number, so its order must follow PropType. A negative number
// becomes a huge size_t and ends up as "Unknown" too.
const char* TypeName(MaterialBlockData::PropType type) {
  static const char* const kNames[] = {"Color", "Vector", "Float", "Range", "Texture"};
  auto index = static_cast<size_t>(type);
  return index < 5 ? kNames[index] : "Unknown";
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<MaterialBlockData::PropType>) {
  using Type = MaterialBlockData::PropType;
  static const TypeInfo type = EnumBuilder<Type>("Quillon.MaterialBlockData.PropType")
                                   .Value("Color", Type::Color)
                                   .Value("Vector", Type::Vector)
                                   .Value("Float", Type::Float)
                                   .Value("Range", Type::Range)
                                   .Value("Texture", Type::Texture)
                                   .Build();
  return type;
}

const TypeInfo& MaterialBlockData::StaticType() {
  static const TypeInfo type = ClassBuilder<MaterialBlockData, Object>("Quillon.MaterialBlockData").Build();
  return type;
}

const TypeInfo& MaterialBlockAsset::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MaterialBlockAsset, engine::DataAsset>("Quillon.MaterialBlockAsset")
          .Field("propertyData", &MaterialBlockAsset::propertyData)
          .Build();
  return type;
}

// "1, 0.5, 0, 1" gives those four channels, while "1, 0, 0" has three parts and gives white
// without any error. Only text with enough parts can throw, when one of the first four is not a
// number.
engine::Color MaterialBlockData::String2Color(std::string_view value) {
  std::vector<std::string_view> parts = Split(value, ',');
  if (parts.size() < 4) return engine::Color::White();
  return {StrictFloat(parts[0]), StrictFloat(parts[1]), StrictFloat(parts[2]), StrictFloat(parts[3])};
}

engine::Vector4 MaterialBlockData::String2Vector(std::string_view value) {
  std::vector<std::string_view> parts = Split(value, ',');
  if (parts.size() < 4) return {};
  return {StrictFloat(parts[0]), StrictFloat(parts[1]), StrictFloat(parts[2]), StrictFloat(parts[3])};
}

void MaterialBlockData::ParseProperty(Property& property) {
  switch (property.type) {
    case PropType::Color:
      property.valueBox = String2Color(property.value);
      break;
    case PropType::Vector:
      property.valueBox = String2Vector(property.value);
      break;
    case PropType::Float:
    case PropType::Range:
      property.valueBox = LenientFloat(property.value);
      break;
    case PropType::Texture:
      // With no bundle manager the box keeps what it held, which is empty on a first parse, so the
      // texture is then not applied.
      if (Ref<AssetBundleManager> bundles = AssetBundleManager::Instance()) {
        property.valueBox = bundles->LoadAsset<engine::Texture>(property.value);
      }
      break;
    default:
      break;
  }
}

void MaterialBlockData::ParseProperties() {
  for (Property& property : properties) {
    // The try sits inside the loop so that a failure costs one property. The text is converted
    // before valueBox is assigned, so a throw leaves the box as it was.
    try {
      ParseProperty(property);
    } catch (const std::exception& error) {
      engine::Debug::LogWarning(Format("Failed party material property: {0}({1}) = {2}, exception: {3}",
                                       property.name, std::string(TypeName(property.type)), property.value,
                                       DescribeException(error)));
    }
  }
}

// The type picks the setter and the box must hold the matching kind. A type changed from Color to
// Float after parsing throws here until the property is parsed again, and so does a known type
// with an empty box.
void MaterialBlockData::ApplyProperty(engine::MaterialPropertyBlock& block, const Property& property) {
  // The null pointer passed in only carries the wanted type and is never dereferenced.
  auto want = [&](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    if (!std::holds_alternative<Kind>(property.valueBox)) {
      throw InvalidCastError("the parsed value of " + property.name + " is not a " + TypeName(property.type));
    }
    return std::get<Kind>(property.valueBox);
  };
  switch (property.type) {
    case PropType::Color:
      block.SetColor(property.name, want(static_cast<engine::Color*>(nullptr)));
      break;
    case PropType::Vector:
      block.SetVector(property.name, want(static_cast<engine::Vector4*>(nullptr)));
      break;
    case PropType::Float:
    case PropType::Range:
      block.SetFloat(property.name, want(static_cast<float*>(nullptr)));
      break;
    case PropType::Texture:
      block.SetTexture(property.name, want(static_cast<Ref<engine::Texture>*>(nullptr)));
      break;
  }
}

void MaterialBlockData::ApplyProperties(engine::MaterialPropertyBlock& block) const {
  for (const Property& property : properties) {
    if (!std::holds_alternative<std::monostate>(property.valueBox)) ApplyProperty(block, property);
  }
}

}  // namespace quillon
