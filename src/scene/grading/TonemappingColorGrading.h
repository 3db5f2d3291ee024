#pragma once
/// The scene's colour grading: a full-screen image effect on the main camera.

#include <array>
#include <cstdint>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/ImageEffect.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "scene/grading/ColorGradingSettings.h"

namespace quillon {

/// Bakes the settings into a lookup table whenever they change (or the device lost the table), and
/// each frame maps the camera's image through it and, when enabled, through the user table. Without a
/// material the image is copied through. Main thread.
class TonemappingColorGrading final : public Extends<TonemappingColorGrading, engine::Behaviour>,
                                      public engine::ImageEffect {
 public:
  static const TypeInfo& StaticType();

  /// The shader the effect looks for by name.
  static constexpr const char* kShaderName = "Tarn/Toon/Camera/TonemappingColorGrading";

  const ColorGradingSettings& colorGrading() const noexcept { return colorGrading_; }
  /// Takes the whole value and marks the table for a rebuild.
  void set_colorGrading(const ColorGradingSettings& settings);
  /// Switches grading on with new basic settings, keeping the rest, and marks the table for a rebuild;
  /// unlike a whole new value it copies no curves or channels.
  void SetBasics(const BasicsSettings& basics) {
    colorGrading_.enabled = true;
    colorGrading_.basics = basics;
    dirty_ = true;
  }
  const LUTSettings& lut() const noexcept { return lut_; }
  void set_lut(const LUTSettings& settings) { lut_ = settings; }
  void SetLUTEnabel(bool enabled) { lut_.enabled = enabled; }
  void SetLUTContribution(float contribution) { lut_.contribution = contribution; }
  void SetLUTTexture(Ref<engine::Texture> texture) { lut_.texture = std::move(texture); }
  void SetDirty() { dirty_ = true; }
  bool IsDirty() const noexcept { return dirty_; }

  /// The shader, found by name on first use.
  const Ref<engine::Shader>& shader();
  /// The material, made on the shader when it is supported.
  const Ref<engine::Material>& material();
  /// Takes the material's shader, and the material when that shader is supported; then checks support:
  /// on success the table is rebuilt, on failure the component disables itself.
  void SetMaterial(const Ref<engine::Material>& mat);

  int32_t lutSize() const { return static_cast<int32_t>(colorGrading_.precision); }
  static bool isGammaColorSpace();
  const Ref<engine::Texture2D>& identityLut();
  const Ref<engine::RenderTexture>& internalLutRt();
  const Ref<engine::Texture2D>& curveTexture();
  /// A new 24-bit texture holding the baked table read back from the device.
  Ref<engine::Texture2D> BakeLUT();
  bool validUserLutSize() const noexcept { return validUserLutSize_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  void OnRenderImage(const Ref<engine::RenderTexture>& source,
                     const Ref<engine::RenderTexture>& destination) override;

 protected:
  void OnDestroyed() override;

 private:
  void Bake();
  /// Draws the baked table at the top left while `showDebug` is set; the immediate-mode GUI calls it.
  void DrawDebug();
  void SetKeywords(bool grading, bool user);
  void FillCurveTexture();
  void ReleaseTextures();

  ColorGradingSettings colorGrading_;
  LUTSettings lut_;
  Ref<engine::Texture2D> identityLut_;
  Ref<engine::RenderTexture> internalLut_;
  Ref<engine::Texture2D> curveTexture_;
  Ref<engine::Shader> shader_;
  Ref<engine::Material> material_;
  bool dirty_ = true;
  bool validUserLutSize_ = false;
  std::array<int32_t, 15> ids_{};
};

}  // namespace quillon
