#pragma once
/// Shader descriptions: what a material may set, the passes it draws with, and the tags that pick it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

class Material;
class Texture;

/// The kind of value a shader property holds.
enum class ShaderPropertyType : int32_t { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

/// One property a shader declares, with the value a new material starts from.
struct ShaderProperty {
  std::string name;
  int32_t id = 0;  ///< Shader::PropertyToID(name)
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;        ///< colours and vectors; floats, ranges and ints in x
  Vector2 range;               ///< Range properties: minimum and maximum
  std::string defaultTexture;  ///< Texture properties: "white", "black", "bump", ... (no texture is made)
};

/// What an image pass reads for one destination pixel: its source, bilinearly sampled, and the material.
struct PixelPassInput {
  /// The source texture at normalised coordinates, bilinear, clamped at the edges.
  std::function<Color(Vector2 uv)> sample;
  const Material* material;  ///< the blit's material; never null inside a pass
  Vector2 uv;                ///< the destination pixel's centre, normalised
};

/// The CPU function of an image-to-image pass: the colour of one destination pixel.
using PixelPass = std::function<Color(const PixelPassInput& input)>;

/// One named pass; image passes also carry the function that Graphics::Blit runs.
struct ShaderPass {
  std::string name;
  OrderedMap<std::string, std::string> tags;
  PixelPass pixels;  ///< empty for passes that only draw geometry
};

/// A shader as the engine knows it: a description read from JSON, since nothing here compiles GPU code.
/// Shaders are found by name once added; property names map to ids that stay the same for the whole
/// process. Main thread, except PropertyToID, which any thread may call.
class Shader final : public Extends<Shader, Asset> {
 public:
  static const TypeInfo& StaticType();

  Shader() = default;
  explicit Shader(std::string name) : Extends(std::move(name)) {}

  /// The shader of that name among those added, or null; the last one added under a name wins.
  static Ref<Shader> Find(std::string_view name);
  /// Makes a shader findable by its name.
  static void Add(const Ref<Shader>& shader);
  /// A stable, non-zero id for a property name; the same name always gives the same id.
  static int32_t PropertyToID(std::string_view name);
  /// The built-in id of "_LightmapST", the lightmap scale and offset that renderers pass to shaders.
  static int32_t LightmapScaleOffsetID();

  /// Values every shader sees, by property id or name; unset ones read as zero or none. They outlive
  /// scenes and worlds. Main thread.
  static void SetGlobalFloat(int32_t id, float value);
  static float GetGlobalFloat(int32_t id);
  static void SetGlobalColor(int32_t id, Color value);
  static Color GetGlobalColor(int32_t id);
  static void SetGlobalTexture(int32_t id, Ref<Texture> value);
  static Ref<Texture> GetGlobalTexture(int32_t id);
  static void SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
  }
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  static void SetGlobalColor(std::string_view name, Color value) {
    SetGlobalColor(PropertyToID(name), value);
  }
  static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
  static void SetGlobalTexture(std::string_view name, Ref<Texture> value);
  static Ref<Texture> GetGlobalTexture(std::string_view name);

  /// False when the description says so or the device's shader level is below the one it needs.
  bool IsSupported() const;
  void SetSupported(bool supported) { supported_ = supported; }
  /// The device shader level the shader needs (30 for level 3.0); 0 for any.
  int32_t RequiredShaderLevel() const noexcept { return requiredLevel_; }
  void SetRequiredShaderLevel(int32_t level) { requiredLevel_ = level; }
  /// The shader whose tags are searched after this one's, by name; empty for none.
  const std::string& FallbackName() const noexcept { return fallback_; }
  void SetFallbackName(std::string name) { fallback_ = std::move(name); }

  void SetTag(std::string tag, std::string value) { tags_[std::move(tag)] = std::move(value); }
  /// The tag's value, searching the fallbacks when asked; empty when none has it.
  std::string FindTag(std::string_view tag, bool searchFallbacks = true) const;

  /// Adds or replaces a property, by name.
  void AddProperty(ShaderProperty property);
  const std::vector<ShaderProperty>& Properties() const noexcept { return properties_; }
  /// The declared property of that id, or null.
  const ShaderProperty* FindProperty(int32_t id) const;
  const ShaderProperty* FindProperty(std::string_view name) const { return FindProperty(PropertyToID(name)); }

  /// Adds a pass at the end and returns its index.
  int32_t AddPass(ShaderPass pass);
  int32_t PassCount() const noexcept { return static_cast<int32_t>(passes_.size()); }
  /// Throws IndexError outside [0, PassCount()).
  const ShaderPass& Pass(int32_t index) const;
  /// The first pass of that name, ignoring ASCII case as pass names do; -1 when none.
  int32_t FindPass(std::string_view name) const;
  /// Attaches the CPU function of an image pass; throws IndexError for a pass that does not exist.
  void SetPassFunction(int32_t index, PixelPass pixels);

 protected:
  void OnDestroyed() override;

 private:
  bool supported_ = true;
  int32_t requiredLevel_ = 0;
  std::string fallback_;
  OrderedMap<std::string, std::string> tags_;
  std::vector<ShaderProperty> properties_;
  std::vector<ShaderPass> passes_;
};

const TypeInfo& DescribeType(TypeTag<ShaderPropertyType>);

}  // namespace quillon::engine
