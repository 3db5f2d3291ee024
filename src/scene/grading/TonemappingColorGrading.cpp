/*
 * Grades the camera's image through a colour table that is itself drawn on the device from the
 * settings. OnRenderImage drives the work: when dirty_ is set or the table is gone it calls Bake,
 * which loads the settings into the material and draws the identity table through pass 0 into
 * internalLut_. Pass 1 then draws the screen, with keywords telling it which tables to apply. The
 * settings setters, SetMaterial and OnEnable raise dirty_, and Bake lowers it. Awake has to run
 * first, because the material's properties are addressed through the ids it stores.
 */
#include "scene/grading/TonemappingColorGrading.h"

#include <cmath>

#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "scene/grading/ColorGradingPasses.h"
#include "scene/grading/ImageEffectHelper.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {

namespace {

// These values index ids_, so their order must match kIdNames entry for entry. A new property
// needs a line in both lists and a larger ids_, which holds 15.
enum Id : size_t {
  kWhiteBalance,
  kLift,
  kGamma,
  kGain,
  kContrastGainGamma,
  kVibrance,
  kHSV,
  kMixerRed,
  kMixerGreen,
  kMixerBlue,
  kCurveTex,
  kInternalLutTex,
  kInternalLutParams,
  kUserLutTex,
  kUserLutParams,
};

constexpr const char* kIdNames[] = {"_WhiteBalance",
                                    "_Lift",
                                    "_Gamma",
                                    "_Gain",
                                    "_ContrastGainGamma",
                                    "_Vibrance",
                                    "_HSV",
                                    "_ChannelMixerRed",
                                    "_ChannelMixerGreen",
                                    "_ChannelMixerBlue",
                                    "_CurveTex",
                                    "_InternalLutTex",
                                    "_InternalLutParams",
                                    "_UserLutTex",
                                    "_UserLutParams"};

// The weights add up to 1, so white gives 1 and a grey of 0.5 gives 0.5.
float Luma(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

engine::Vector4 Opaque(engine::Color c) { return {c.r, c.g, c.b, 1}; }

// The daylight locus shifted by temperature and tint, as cone-space scales of a neutral white.
engine::Vector4 WhiteBalance(float temperatureShift, float tint) {
  // Negative shifts move x twice as far as positive ones: -1 gives 0.41271, while 1 gives 0.26271.
  float x = 0.31271f - temperatureShift * (temperatureShift < 0 ? 0.1f : 0.05f);
  // The parabola gives y for the shifted x, and tint then moves y off it: x = 0.31271 without tint
  // gives about 0.32902.
  float y = 2.87f * x - 3 * x * x - 0.275095f + tint * 0.05f;
  float X = x / y;
  float Z = (1 - x - y) / y;
  float L = 0.7328f * X + 0.4296f - 0.1624f * Z;
  float M = -0.7036f * X + 1.6975f + 0.0061f * Z;
  float S = 0.0030f * X + 0.0136f + 0.9834f * Z;
  // The numerators are L, M and S of the unshifted white. With shift and tint at 0 the sums above
  // give about 0.9492, 1.0354 and 1.0873, so each scale comes out at about 1 and the balance has
  // no effect.
  return {0.949237f / L, 1.03542f / M, 1.08728f / S, 0};
}

}  // namespace

const TypeInfo& TonemappingColorGrading::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TonemappingColorGrading, engine::Behaviour>("Quillon.TonemappingColorGrading")
          .Field("m_ColorGrading", &TonemappingColorGrading::colorGrading_, FieldFlags::SerializeField)
          .Field("m_Lut", &TonemappingColorGrading::lut_, FieldFlags::SerializeField)
          .Build();
  return type;
}

// The curves arrive as shared references. Editing a curve object afterwards changes these settings
// too but leaves dirty_ alone, so call SetDirty after such an edit.
void TonemappingColorGrading::set_colorGrading(const ColorGradingSettings& settings) {
  colorGrading_ = settings;
  dirty_ = true;
}

bool TonemappingColorGrading::isGammaColorSpace() {
  return engine::QualitySettings::ActiveColorSpace() == engine::ColorSpace::Gamma;
}

// While the shader isn't found, each call searches again. Once found it is cached, and the passes
// are attached that one time.
const Ref<engine::Shader>& TonemappingColorGrading::shader() {
  if (!shader_) {
    shader_ = engine::Shader::Find(kShaderName);
    if (shader_) ColorGradingPasses::Attach(*shader_);
  }
  return shader_;
}

// Stays null while the shader is missing or unsupported, and is tried again on each call, which
// OnRenderImage makes every frame.
const Ref<engine::Material>& TonemappingColorGrading::material() {
  if (!material_) {
    material_ = ImageEffectHelper::CheckShaderAndCreateMaterial(shader());
    if (material_) material_->SetName("Tonemapping ColorGrading");
  }
  return material_;
}

void TonemappingColorGrading::SetMaterial(const Ref<engine::Material>& mat) {
  if (!mat) return;
  // The shader is replaced even when it turns out to be unsupported, so that the check below
  // judges the new one. If the material has no shader, shader() searches by name instead.
  shader_ = mat->GetShader();
  if (shader_ && shader_->IsSupported()) {
    ColorGradingPasses::Attach(*shader_);
    material_ = mat;
  }
  if (ImageEffectHelper::IsSupported(shader(), false, false, RefTo(this))) {
    dirty_ = true;
    engine::Debug::LogWarning(Format("Tonemapping ColorGrading Worked: {0}", ToString()), RefTo(this));
  } else {
    SetEnabled(false);
  }
}

void TonemappingColorGrading::Awake() {
  // Resolves the names once, so that the per-frame code passes integers instead of strings.
  for (size_t i = 0; i < ids_.size(); ++i) ids_[i] = engine::Shader::PropertyToID(kIdNames[i]);
  engine::Debug::Log("ToneMapping Awake");
}

void TonemappingColorGrading::OnEnable() {
  IMUIManager::Add(IMUIManager::OnGUIDelegate::Bind(this, &TonemappingColorGrading::DrawDebug));
  if (ImageEffectHelper::IsSupported(shader(), false, false, RefTo(this))) {
    // The table outlives a disable, so it is baked again on enable to pick up whatever changed in
    // between.
    dirty_ = true;
  } else {
    SetEnabled(false);
  }
}

void TonemappingColorGrading::OnDisable() {
  // Names the same object and method that OnEnable added. The textures are kept for the next
  // enable.
  IMUIManager::Remove(IMUIManager::OnGUIDelegate::Bind(this, &TonemappingColorGrading::DrawDebug));
}

// Builds a colour cube unrolled into a strip: size slices side by side, each size by size texels.
// Red runs along a slice, green up the rows and blue from slice to slice.
const Ref<engine::Texture2D>& TonemappingColorGrading::identityLut() {
  int32_t size = lutSize();
  // The width is the square of the height, so comparing the height is enough to notice a changed
  // precision.
  if (!identityLut_ || identityLut_->height() != size) {
    if (identityLut_) engine::EngineObject::DestroyImmediate(identityLut_);
    identityLut_ = MakeRef<engine::Texture2D>(size * size, size, engine::TextureFormat::RGB24, false, true);
    identityLut_->SetName("Identity LUT");
    identityLut_->filterMode = engine::FilterMode::Bilinear;
    identityLut_->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<engine::Color> pixels(static_cast<size_t>(size) * size * size);
    float last = static_cast<float>(size - 1);
    for (int32_t y = 0; y < size; ++y) {
      for (int32_t x = 0; x < size * size; ++x) {
        // Dividing by size - 1 makes the last texel exactly 1. At size 16, x = 37 and y = 3 give
        // red 5/15, green 3/15 and blue 2/15, stored at 3 * 256 + 37 = 805.
        pixels[static_cast<size_t>(y) * size * size + x] = {static_cast<float>(x % size) / last,
                                                            static_cast<float>(y) / last,
                                                            static_cast<float>(x / size) / last, 1};
      }
    }
    identityLut_->SetPixels(pixels);
    identityLut_->Apply();
  }
  return identityLut_;
}

// Replaces the table when it was never made, when the device dropped its contents, or when the
// precision changed.
const Ref<engine::RenderTexture>& TonemappingColorGrading::internalLutRt() {
  int32_t size = lutSize();
  if (!internalLut_ || !internalLut_->IsCreated() || internalLut_->height() != size) {
    if (internalLut_) engine::EngineObject::DestroyImmediate(internalLut_);
    internalLut_ = MakeRef<engine::RenderTexture>(size * size, size, 0, engine::RenderTextureFormat::ARGB32);
    internalLut_->SetName("Internal LUT");
    internalLut_->filterMode = engine::FilterMode::Bilinear;
    internalLut_->wrapMode = engine::TextureWrapMode::Clamp;
    internalLut_->Create();
    // A new target holds no grading yet, so it must be baked before use.
    dirty_ = true;
  }
  return internalLut_;
}

const Ref<engine::Texture2D>& TonemappingColorGrading::curveTexture() {
  if (!curveTexture_) {
    curveTexture_ = MakeRef<engine::Texture2D>(256, 1, engine::TextureFormat::RGBA32, false, true);
    curveTexture_->SetName("Curve texture");
    curveTexture_->filterMode = engine::FilterMode::Bilinear;
    curveTexture_->wrapMode = engine::TextureWrapMode::Clamp;
  }
  return curveTexture_;
}

// Samples the four curves at 256 even steps from 0 to 1, with red, green and blue in their own
// channels and master in alpha.
void TonemappingColorGrading::FillCurveTexture() {
  const CurvesSettings& curves = colorGrading_.curves;
  auto at = [](const Ref<engine::AnimationCurve>& curve, float t) {
    // A missing curve acts as the identity and returns its input.
    float v = curve ? curve->Evaluate(t) : t;
    // NaN is tested first because std::clamp would let it through: both of its comparisons are
    // false for NaN.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  };
  Ref<engine::Texture2D> texture = curveTexture();
  for (int32_t i = 0; i < 256; ++i) {
    float t = static_cast<float>(i) / 255.0f;
    texture->SetPixel(i, 0,
                      {at(curves.red, t), at(curves.green, t), at(curves.blue, t), at(curves.master, t)});
  }
  texture->Apply();
}

// Uses material_ without a check, so the caller must have obtained a material first, as
// OnRenderImage does.
void TonemappingColorGrading::Bake() {
  const BasicsSettings& b = colorGrading_.basics;
  engine::Color lift = b.shadows * (b.shadowspower * 2);
  // The factor 2 - luma makes up for darker wheel colours, and a power of 0.5 is neutral. White
  // gives (2 - 1) * 0.5 * 2 = 1; a grey of 0.5 gives 0.5 * 1.5 = 0.75 rather than 0.5.
  engine::Color gamma = b.midtones * ((2 - Luma(b.midtones)) * b.midtonespower * 2);
  engine::Color gain = b.highlights * ((2 - Luma(b.highlights)) * b.highlightspower * 2);
  FillCurveTexture();
  engine::Material& m = *material_;
  m.SetVector(ids_[kWhiteBalance], WhiteBalance(b.temperatureShift, b.tint));
  m.SetVector(ids_[kLift], Opaque(lift));
  m.SetVector(ids_[kGamma], Opaque(gamma));
  m.SetVector(ids_[kGain], Opaque(gain));
  // Gamma is sent as its reciprocal, so a setting of 2 reaches the shader as 0.5.
  m.SetVector(ids_[kContrastGainGamma], {b.contrast, b.gain, 1.0f / b.gamma, 0});
  m.SetFloat(ids_[kVibrance], b.vibrance);
  m.SetVector(ids_[kHSV], {b.hue, b.saturation, b.value, 0});
  const std::vector<engine::Vector3>& channels = colorGrading_.channelMixer.channels;
  auto channel = [&](size_t i) {
    // A mixer list with fewer than three rows gets a default vector for the rest instead of a read
    // past its end.
    engine::Vector3 weights = i < channels.size() ? channels[i] : engine::Vector3();
    return engine::Vector4(weights.x, weights.y, weights.z, 0);
  };
  m.SetVector(ids_[kMixerRed], channel(0));
  m.SetVector(ids_[kMixerGreen], channel(1));
  m.SetVector(ids_[kMixerBlue], channel(2));
  m.SetTexture(ids_[kCurveTex], curveTexture_);
  Ref<engine::RenderTexture> target = internalLutRt();
  // Source and target have the same size, so each texel of the identity table is graded into the
  // same place in the target.
  engine::Graphics::Blit(identityLut(), target, material_, 0);
  // Has to come after internalLutRt(), which raises the flag when it makes a new target; cleared
  // earlier, the flag would cause a second bake on the next frame.
  dirty_ = false;
}

void TonemappingColorGrading::OnRenderImage(const Ref<engine::RenderTexture>& source,
                                            const Ref<engine::RenderTexture>& destination) {
  if (!material()) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  bool grading = colorGrading_.enabled;
  bool user = false;
  if (grading) {
    // After this line internalLut_ exists, because Bake creates it when it is missing.
    if (dirty_ || !internalLut_ || !internalLut_->IsCreated()) Bake();
    const Ref<engine::RenderTexture>& lut = internalLut_;
    material_->SetTexture(ids_[kInternalLutTex], lut);
    // Texel width, texel height and last slice index: 1/256, 1/16 and 15 at normal precision.
    material_->SetVector(ids_[kInternalLutParams],
                         {1.0f / static_cast<float>(lut->width()), 1.0f / static_cast<float>(lut->height()),
                          static_cast<float>(lut->height() - 1), 0});
  }
  if (lut_.enabled && lut_.texture) {
    const engine::Texture& table = *lut_.texture;
    // The user table must be a strip of the same layout, its height the square root of its width:
    // 256 by 16 passes, 512 by 16 fails because the root truncates to 22. The flag keeps its last
    // answer while the user table is off or unset.
    validUserLutSize_ = table.height() == static_cast<int32_t>(std::sqrt(static_cast<float>(table.width())));
    if (validUserLutSize_) {
      material_->SetTexture(ids_[kUserLutTex], lut_.texture);
      material_->SetVector(ids_[kUserLutParams], {1.0f / static_cast<float>(table.width()),
                                                  1.0f / static_cast<float>(table.height()),
                                                  static_cast<float>(table.height() - 1), lut_.contribution});
      user = true;
    }
  }
  SetKeywords(grading, user);
  // Runs even with both tables off; no keyword is then set.
  engine::Graphics::Blit(source, destination, material_, 1);
}

void TonemappingColorGrading::SetKeywords(bool grading, bool user) {
  // The keywords are cleared and set again each frame; left alone when they already match, so that a
  // steady frame allocates nothing.
  size_t wanted = static_cast<size_t>(grading) + static_cast<size_t>(user);
  // Comparing the count as well catches stray keywords. With grading alone wanted is 1, so a
  // material that carries one more keyword counts 2 and is rewritten.
  if (material_->ShaderKeywordCount() == wanted &&
      material_->IsKeywordEnabled("ENABLE_COLOR_GRADING") == grading &&
      material_->IsKeywordEnabled("ENABLE_USER_LUT") == user) {
    return;
  }
  material_->SetShaderKeywords({});
  if (grading) material_->EnableKeyword("ENABLE_COLOR_GRADING");
  if (user) material_->EnableKeyword("ENABLE_USER_LUT");
}

// The copy takes the table's size and belongs to the caller; the component keeps no reference to
// it and won't destroy it.
Ref<engine::Texture2D> TonemappingColorGrading::BakeLUT() {
  Ref<engine::RenderTexture> lut = internalLutRt();
  Ref<engine::Texture2D> baked =
      MakeRef<engine::Texture2D>(lut->width(), lut->height(), engine::TextureFormat::RGB24, false, true);
  lut->ReadPixels(*baked, 0, 0, lut->width(), lut->height());
  baked->Apply();
  return baked;
}

void TonemappingColorGrading::DrawDebug() {
  // The GUI callback can arrive before the first bake, when there is no table yet.
  if (!internalLut_ || !colorGrading_.enabled || !colorGrading_.showDebug) return;
  float width = static_cast<float>(internalLut_->width());
  float height = static_cast<float>(internalLut_->height());
  float screenHeight = static_cast<float>(engine::Device::Facts().screenHeight);
  engine::Graphics::DrawTexture({0, screenHeight - height, width, height}, internalLut_);
}

void TonemappingColorGrading::ReleaseTextures() {
  for (Ref<engine::EngineObject> owned :
       {Ref<engine::EngineObject>(material_), Ref<engine::EngineObject>(identityLut_),
        Ref<engine::EngineObject>(internalLut_), Ref<engine::EngineObject>(curveTexture_)}) {
    if (owned) engine::EngineObject::DestroyImmediate(owned);
  }
  // Cleared so that the getters build new objects instead of handing out destroyed ones, and so
  // that a later OnDestroyed finds nothing to destroy twice.
  material_ = nullptr;
  identityLut_ = nullptr;
  internalLut_ = nullptr;
  curveTexture_ = nullptr;
}

void TonemappingColorGrading::OnApplicationQuit() { ReleaseTextures(); }

void TonemappingColorGrading::OnDestroyed() {
  // The textures are the component's own; the material may be a loaded asset, so only forget it.
  for (Ref<engine::EngineObject> owned :
       {Ref<engine::EngineObject>(identityLut_), Ref<engine::EngineObject>(internalLut_),
        Ref<engine::EngineObject>(curveTexture_)}) {
    if (owned) engine::EngineObject::DestroyImmediate(owned);
  }
  identityLut_ = nullptr;
  internalLut_ = nullptr;
  curveTexture_ = nullptr;
  material_ = nullptr;
  shader_ = nullptr;
  // The user table was handed in from outside, so its reference is dropped without destroying it.
  lut_.texture = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
