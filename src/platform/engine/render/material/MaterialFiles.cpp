/*
 * Turns parsed JSON documents into shaders and materials and registers both readers with the asset
 * loaders. A loader builds a file name, parses the bytes and calls ReadShader or ReadMaterial,
 * which pull fields through a DocumentReader that checks each value's kind and throws with the
 * field's path. Optional fields that are absent leave the new object's initial values alone.
 * ReadMaterial resolves its shader first, because the shader's declared properties decide how the
 * material's values are read.
 */
#include "platform/engine/render/material/MaterialFiles.h"

#include "base/Text.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/AssetReferences.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon::engine {

namespace {

/// Reads the parts of one document, naming the file and field in every error.
class DocumentReader {
 public:
  // Only a view of the name is kept, so the string behind it must outlive the reader; the loaders
  // below hold it in a local across the whole read.
  explicit DocumentReader(std::string_view fileName) : fileName_(fileName) {}

  // Never returns, which lets callers use a value straight after its check and lets ShaderFor end
  // without a return statement.
  [[noreturn]] void Fail(std::string_view path, std::string_view message) const {
    ThrowFieldError(fileName_, path, message);
  }

  // Hands back the value it was given, so the check can be chained into AsObject() or, as in
  // ReadProperty, be called for the check alone.
  const JsonValue& Object(const JsonValue& value, std::string_view path) const {
    if (!value.IsObject()) Fail(path, "expected an object");
    return value;
  }
  const std::string& String(const JsonValue& value, std::string_view path) const {
    if (!value.IsString()) Fail(path, "expected a string");
    return value.AsString();
  }
  bool Bool(const JsonValue& value, std::string_view path) const {
    if (!value.IsBool()) Fail(path, "expected true or false");
    return value.AsBool();
  }
  float Number(const JsonValue& value, std::string_view path) const {
    if (!value.IsNumber()) Fail(path, "expected a number");
    // Narrows from double to float, so large whole numbers may be rounded: 16777217 becomes
    // 16777216.
    return static_cast<float>(value.AsDouble());
  }
  /// An array of exactly `count` numbers.
  std::vector<float> Numbers(const JsonValue& value, size_t count, std::string_view path) const {
    // The size must match exactly, which keeps the fixed indexing in Vector and Pair in bounds; a
    // colour given as three numbers fails here.
    if (!value.IsArray() || value.Size() != count) Fail(path, "expected " + ToText(count) + " numbers");
    std::vector<float> numbers;
    for (size_t i = 0; i < count; ++i) {
      // The index goes into the path, so a bad third element of "properties._Color" is reported at
      // "properties._Color[2]".
      numbers.push_back(Number(value.AsArray()[i], std::string(path) + "[" + ToText(i) + "]"));
    }
    return numbers;
  }
  Vector4 Vector(const JsonValue& value, std::string_view path) const {
    const std::vector<float> n = Numbers(value, 4, path);
    return {n[0], n[1], n[2], n[3]};
  }
  Vector2 Pair(const JsonValue& value, std::string_view path) const {
    const std::vector<float> n = Numbers(value, 2, path);
    return {n[0], n[1]};
  }
  OrderedMap<std::string, std::string> Tags(const JsonValue& value, const std::string& path) const {
    OrderedMap<std::string, std::string> tags;
    for (const auto& [tag, text] : Object(value, path).AsObject()) tags[tag] = String(text, path + "." + tag);
    return tags;
  }

  std::string_view FileName() const { return fileName_; }

 private:
  std::string_view fileName_;
};

ShaderPropertyType PropertyType(const DocumentReader& reader, const JsonValue& value,
                                const std::string& path) {
  // The accepted spellings are the names that DescribeType registers for the enum, so renaming one
  // there changes which files load.
  const std::optional<int64_t> type = TypeOf<ShaderPropertyType>().EnumValueOf(reader.String(value, path));
  if (!type) reader.Fail(path, "unknown property type '" + value.AsString() + "'");
  return static_cast<ShaderPropertyType>(*type);
}

ShaderProperty ReadProperty(const DocumentReader& reader, const JsonValue& value, const std::string& path) {
  reader.Object(value, path);
  ShaderProperty property;
  const JsonValue* name = value.Find("name");
  if (name == nullptr) reader.Fail(path, "a property needs a \"name\"");
  property.name = reader.String(*name, path + ".name");
  // The type has to be read before the default, since it picks how the default is parsed; without
  // a "type" the property stays a Float.
  if (const JsonValue* type = value.Find("type")) property.type = PropertyType(reader, *type, path + ".type");
  if (const JsonValue* range = value.Find("range")) property.range = reader.Pair(*range, path + ".range");
  const JsonValue* fallback = value.Find("default");
  // Without a default the property keeps the struct's initial values, including an empty
  // defaultTexture.
  if (fallback == nullptr) return property;
  const std::string at = path + ".default";
  switch (property.type) {
    case ShaderPropertyType::Color:
    case ShaderPropertyType::Vector:
      property.defaultValue = reader.Vector(*fallback, at);
      break;
    case ShaderPropertyType::Float:
    case ShaderPropertyType::Range:
    case ShaderPropertyType::Int:
      // A scalar fills x alone: a Range with default 1 stores 1 in x and leaves y, z and w as they
      // were.
      property.defaultValue.x = reader.Number(*fallback, at);
      break;
    case ShaderPropertyType::Texture:
      property.defaultTexture = reader.String(*fallback, at);
      break;
  }
  return property;
}

// Leaves the pass's pixel function empty, since the JSON has no field for one;
// Shader::SetPassFunction can attach it later by index. A pass without a name is accepted and
// keeps an empty one.
ShaderPass ReadPass(const DocumentReader& reader, const JsonValue& value, const std::string& path) {
  reader.Object(value, path);
  ShaderPass pass;
  if (const JsonValue* name = value.Find("name")) pass.name = reader.String(*name, path + ".name");
  if (const JsonValue* tags = value.Find("tags")) pass.tags = reader.Tags(*tags, path + ".tags");
  return pass;
}

/// The value of one material property, read as the shader declares it or else by the JSON's form.
void ReadMaterialValue(const DocumentReader& reader, Material& material, const std::string& name,
                       const JsonValue& value, const std::string& path, AssetBundle* bundle) {
  const int32_t id = Shader::PropertyToID(name);
  // Null when the material has no shader or the shader lacks this property. The pointer reaches
  // into the shader's property list, so it must not be kept beyond this call.
  const ShaderProperty* declared = material.GetShader() ? material.GetShader()->FindProperty(id) : nullptr;
  const bool texture = declared ? declared->type == ShaderPropertyType::Texture : value.IsObject();
  if (texture) {
    reader.Object(value, path);
    if (const JsonValue* reference = value.Find("texture")) {
      Ref<Texture> found;
      AssetReferenceReader references(reader.FileName(), bundle);
      references.ReadReference(*reference, Texture::StaticType(), &found, path + ".texture");
      material.SetTexture(id, found);
    } else {
      // An object without "texture", such as one holding only "scale", sets the texture to null
      // and still applies its scale and offset.
      material.SetTexture(id, nullptr);
    }
    if (const JsonValue* scale = value.Find("scale"))
      material.SetTextureScale(name, reader.Pair(*scale, path + ".scale"));
    if (const JsonValue* offset = value.Find("offset")) {
      material.SetTextureOffset(name, reader.Pair(*offset, path + ".offset"));
    }
    return;
  }
  // Texture properties have returned above, so this branch takes declared Float, Range and Int
  // values.
  if (declared && declared->type != ShaderPropertyType::Color &&
      declared->type != ShaderPropertyType::Vector) {
    material.SetFloat(id, reader.Number(value, path));
  } else if (declared || (value.IsArray() && value.Size() == 4)) {
    // A declared property that gets here is a Color or Vector and must have four numbers, so
    // sixteen for it fail; an undeclared array arrives only when its size is four.
    material.SetVector(id, reader.Vector(value, path));
  } else if (value.IsArray() && value.Size() == 16) {
    const std::vector<float> n = reader.Numbers(value, 16, path);
    Matrix4x4 matrix;
    for (int column = 0; column < 4; ++column) {
      // The sixteen numbers run column by column: column 0 takes n[0] to n[3] and column 3 takes
      // n[12] to n[15].
      matrix.SetColumn(column, {n[column * 4], n[column * 4 + 1], n[column * 4 + 2], n[column * 4 + 3]});
    }
    material.SetMatrix(id, matrix);
  } else {
    // Whatever is left must be a single number; an undeclared array of three ends up here and
    // fails with "expected a number".
    material.SetFloat(id, reader.Number(value, path));
  }
}

// Shaders already added win over a bundle entry of the same name. The bundle is the second try,
// with the shader name used as the entry name; a null bundle skips it, and a load that yields null
// falls through to the error.
Ref<Shader> ShaderFor(const DocumentReader& reader, const JsonValue& value, AssetBundle* bundle) {
  const std::string& name = reader.String(value, "shader");
  if (Ref<Shader> shader = Shader::Find(name)) return shader;
  if (bundle != nullptr && bundle->Contains(name)) {
    if (Ref<Shader> shader = bundle->LoadAsset<Shader>(name)) return shader;
  }
  reader.Fail("shader", "no shader named '" + name + "' has been loaded");
}

// Prefixes the bundle's name when there is one: "a.json" in a bundle named "ui" is reported as
// "ui:a.json".
std::string FileNameFor(const AssetSource& source) {
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

}  // namespace

// Builds the shader without making it findable, which the registered loader does afterwards. An
// error part way through throws, so the caller never receives a half-read shader.
Ref<Shader> ReadShader(const JsonValue& document, std::string_view fileName) {
  DocumentReader reader(fileName);
  reader.Object(document, "");
  const JsonValue* name = document.Find("name");
  if (name == nullptr) reader.Fail("", "a shader needs a \"name\"");
  auto shader = MakeRef<Shader>(reader.String(*name, "name"));
  if (const JsonValue* supported = document.Find("supported")) {
    shader->SetSupported(reader.Bool(*supported, "supported"));
  }
  if (const JsonValue* level = document.Find("shaderLevel")) {
    // The level passes through float and is cut toward zero, so 30.9 asks for level 30.
    shader->SetRequiredShaderLevel(static_cast<int32_t>(reader.Number(*level, "shaderLevel")));
  }
  if (const JsonValue* fallback = document.Find("fallback")) {
    shader->SetFallbackName(reader.String(*fallback, "fallback"));
  }
  if (const JsonValue* tags = document.Find("tags")) {
    for (auto& [tag, text] : reader.Tags(*tags, "tags")) shader->SetTag(tag, text);
  }
  if (const JsonValue* properties = document.Find("properties")) {
    if (!properties->IsArray()) reader.Fail("properties", "expected an array");
    for (size_t i = 0; i < properties->Size(); ++i) {
      // A repeated property name replaces the earlier entry and keeps its position, because
      // AddProperty matches by id.
      shader->AddProperty(ReadProperty(reader, properties->AsArray()[i], "properties[" + ToText(i) + "]"));
    }
  }
  if (const JsonValue* passes = document.Find("passes")) {
    if (!passes->IsArray()) reader.Fail("passes", "expected an array");
    for (size_t i = 0; i < passes->Size(); ++i) {
      // Document order decides the pass index: with "Bake" listed before "Grade", Bake is 0 and
      // Grade is 1.
      shader->AddPass(ReadPass(reader, passes->AsArray()[i], "passes[" + ToText(i) + "]"));
    }
  }
  return shader;
}

Ref<Material> ReadMaterial(const JsonValue& document, std::string_view fileName, AssetBundle* bundle) {
  DocumentReader reader(fileName);
  reader.Object(document, "");
  const JsonValue* shaderName = document.Find("shader");
  if (shaderName == nullptr) reader.Fail("", "a material needs a \"shader\"");
  // Must come before the properties, because ReadMaterialValue asks the material's shader how each
  // one is declared.
  auto material = MakeRef<Material>(ShaderFor(reader, *shaderName, bundle));
  if (const JsonValue* name = document.Find("name")) material->SetName(reader.String(*name, "name"));
  if (const JsonValue* instancing = document.Find("enableInstancing")) {
    material->enableInstancing = reader.Bool(*instancing, "enableInstancing");
  }
  if (const JsonValue* keywords = document.Find("keywords")) {
    if (!keywords->IsArray()) reader.Fail("keywords", "expected an array");
    for (size_t i = 0; i < keywords->Size(); ++i) {
      material->EnableKeyword(reader.String(keywords->AsArray()[i], "keywords[" + ToText(i) + "]"));
    }
  }
  if (const JsonValue* passes = document.Find("disabledPasses")) {
    if (!passes->IsArray()) reader.Fail("disabledPasses", "expected an array");
    for (size_t i = 0; i < passes->Size(); ++i) {
      // Listed passes are switched off by name; this reader does not compare the names with the
      // shader's passes.
      material->SetShaderPassEnabled(reader.String(passes->AsArray()[i], "disabledPasses[" + ToText(i) + "]"),
                                     false);
    }
  }
  if (const JsonValue* properties = document.Find("properties")) {
    for (const auto& [name, value] : reader.Object(*properties, "properties").AsObject()) {
      ReadMaterialValue(reader, *material, name, value, "properties." + name, bundle);
    }
  }
  return material;
}

void RegisterMaterialLoaders() {
  AssetLoaders::Register(Shader::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    const std::string fileName = FileNameFor(source);
    Ref<Shader> shader = ReadShader(ParseJson(source.bytes, fileName), fileName);
    // Added only once the whole document has been read, so a file that throws leaves the findable
    // shaders unchanged.
    Shader::Add(shader);
    return shader;
  });
  AssetLoaders::Register(Material::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    const std::string fileName = FileNameFor(source);
    // Kept in a local because it is consulted again after ReadMaterial: the name derived from the
    // source applies only when the file has no "name" field.
    const JsonValue document = ParseJson(source.bytes, fileName);
    Ref<Material> material = ReadMaterial(document, fileName, source.bundle);
    if (document.Find("name") == nullptr) material->SetName(AssetLoaders::NameOf(source.name));
    return material;
  });
}

}  // namespace quillon::engine
