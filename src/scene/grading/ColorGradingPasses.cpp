/*
 * Grades colours on the CPU and applies the result through lookup tables. The bake pass runs Grade
 * on each source pixel, and the image pass sends pixels through ApplyLut for the internal table
 * and then the user table, as keywords allow. Grade chains the small colour helpers in a fixed
 * order, and its last step limits the result to [0, 1]. MakeShader declares the properties these
 * functions read and lets Attach bind the passes by name.
 */
#include "scene/grading/ColorGradingPasses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/texture/TextureSampling.h"

namespace quillon::ColorGradingPasses {

namespace {

using Matrix3 = std::array<std::array<float, 3>, 3>;
using Rgb = std::array<float, 3>;

Rgb Multiply(const Matrix3& m, const Rgb& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
  return out;
}

// Divides the transposed cofactors by the determinant, so the matrix must not be singular; the one
// caller passes the fixed RgbToLms matrix.
Matrix3 Inverse(const Matrix3& m) {
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  float k = 1.0f / det;
  return {{{(m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k,
            (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k},
           {(m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k},
           {(m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k}}};
}

// Linear RGB to the cone space in which the white balance scales, and back.
const Matrix3& RgbToLms() {
  // The right factor acts on the colour first, so the order of the two matrices matters.
  static const Matrix3 matrix = Multiply(
      Matrix3{{{0.7328f, 0.4296f, -0.1624f}, {-0.7036f, 1.6975f, 0.0061f}, {0.0030f, 0.0136f, 0.9834f}}},
      Matrix3{{{0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}}});
  return matrix;
}
const Matrix3& LmsToRgb() {
  // Deriving the inverse from the forward matrix makes a balance of (1, 1, 1) return the input
  // colour up to rounding.
  static const Matrix3 matrix = Inverse(RgbToLms());
  return matrix;
}

float Luma(const Rgb& c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

// Infinity and undefined values from extreme settings end here: the table holds only [0, 1].
float Settle(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A negative base becomes 0, since pow gives NaN for a negative base with a fractional exponent.
float SafePow(float base, float exponent) {
  base = std::max(base, 0.0f);
  if (base == 1.0f || exponent == 1.0f) return base;
  return std::pow(base, exponent);
}

// Converts to hue, saturation and value, shifts the hue and converts back. Turns are whole
// circles: red (1, 0, 0) with 0.5 lands in sector 3 and returns (0, 1, 1).
Rgb RotateHue(const Rgb& c, float turns) {
  float maxC = std::max({c[0], c[1], c[2]});
  float minC = std::min({c[0], c[1], c[2]});
  float delta = maxC - minC;
  // A grey has no hue to turn, and the negated test also catches a NaN delta.
  if (turns == 0 || !(delta > 0)) return c;
  float h;
  if (maxC == c[0]) {
    h = std::fmod((c[1] - c[2]) / delta, 6.0f);
  } else if (maxC == c[1]) {
    h = (c[2] - c[0]) / delta + 2;
  } else {
    h = (c[0] - c[1]) / delta + 4;
  }
  h = h / 6.0f + turns;
  // Wraps negative hues too: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which becomes about 0.917.
  h -= std::floor(h);
  if (!std::isfinite(h)) return c;
  // Grade calls this after SafePow has removed negative channels, so a positive delta means maxC
  // is above 0.
  float s = delta / maxC;
  float v = maxC;
  float sector = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 when wrapped; the remainder sends sector 6 back
  // to 0.
  int i = static_cast<int>(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

// Scales each channel's distance from the luma: 0 gives grey, and amounts above 1 push the
// channels apart.
Rgb Saturate(const Rgb& c, float amount) {
  float luma = Luma(c);
  if (amount == 1.0f) return c;
  return {luma + (c[0] - luma) * amount, luma + (c[1] - luma) * amount, luma + (c[2] - luma) * amount};
}

// The curve texture holds red, green, blue and master in its four channels, one texel per 1/255.
float Curve(const engine::Texture* curves, float v, int channel) {
  if (!curves) return v;
  // Aims at texel centres: 0 maps to 0.5 / 256 and 1 to 255.5 / 256, so neither end samples past
  // the row.
  float u = (Settle(v) * 255.0f + 0.5f) / 256.0f;
  engine::Color sample = engine::SampleBilinear(*curves, {u, 0.5f});
  return channel == 0 ? sample.r : channel == 1 ? sample.g : channel == 2 ? sample.b : sample.a;
}

engine::Color PassLutGen(const engine::PixelPassInput& input) {
  return Grade(input.sample(input.uv), *input.material);
}

engine::Color PassTonemappingOff(const engine::PixelPassInput& input) {
  const engine::Material& material = *input.material;
  engine::Color color = input.sample(input.uv);
  if (material.IsKeywordEnabled("ENABLE_COLOR_GRADING")) {
    // An enabled keyword without its texture leaves the colour as it was.
    if (Ref<engine::Texture> lut = material.GetTexture("_InternalLutTex")) {
      color = ApplyLut(*lut, color, material.GetVector("_InternalLutParams"));
    }
  }
  if (material.IsKeywordEnabled("ENABLE_USER_LUT")) {
    if (Ref<engine::Texture> lut = material.GetTexture("_UserLutTex")) {
      engine::Vector4 params = material.GetVector("_UserLutParams");
      engine::Color user = ApplyLut(*lut, color, params);
      // ApplyLut ignores params.w, which here sets the user table's share: 0.25 moves the colour a
      // quarter of the way.
      float k = std::clamp(params.w, 0.0f, 1.0f);
      color = {color.r + (user.r - color.r) * k, color.g + (user.g - color.g) * k,
               color.b + (user.b - color.b) * k, color.a};
    }
  }
  return color;
}

}  // namespace

// The steps do not commute, so reordering them changes the look even with the same settings.
engine::Color Grade(engine::Color input, const engine::Material& m) {
  Rgb c{input.r, input.g, input.b};
  engine::Vector4 balance = m.GetVector("_WhiteBalance");
  Rgb lms = Multiply(RgbToLms(), c);
  lms = {lms[0] * balance.x, lms[1] * balance.y, lms[2] * balance.z};
  c = Multiply(LmsToRgb(), lms);

  engine::Vector4 cgg = m.GetVector("_ContrastGainGamma");
  // Contrast pivots on 0.5: with contrast 2 and neutral gain and gamma, 0.7 becomes 0.9 and 0.5
  // stays.
  for (float& v : c) v = SafePow(((v - 0.5f) * cgg.x + 0.5f) * cgg.y, cgg.z);

  engine::Color lift = m.GetColor("_Lift");
  engine::Color gamma = m.GetColor("_Gamma");
  engine::Color gain = m.GetColor("_Gain");
  const float liftRgb[3] = {lift.r, lift.g, lift.b};
  const float gammaRgb[3] = {gamma.r, gamma.g, gamma.b};
  const float gainRgb[3] = {gain.r, gain.g, gain.b};
  for (int i = 0; i < 3; ++i) {
    // Lift is neutral at 1 and fades out towards white: with gain 1, a lift of 1.1 raises 0 to 0.1
    // but leaves 1 alone.
    float lifted = gainRgb[i] * (c[i] + (liftRgb[i] - 1) * (1 - c[i]));
    // The reciprocal makes a larger gamma brighten: gamma 2 takes 0.25 to 0.5.
    c[i] = SafePow(lifted, 1.0f / gammaRgb[i]);
  }

  engine::Vector4 hsv = m.GetVector("_HSV");
  c = RotateHue(c, hsv.x);
  float spread = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
  float vibrance = m.GetFloat("_Vibrance");
  // Vibrance acts most on dull colours. With vibrance 0.5, spread 0.2 and saturation 1, the amount
  // is 1 + 0.5 * 0.8 = 1.4; at a spread of 1 it adds nothing.
  c = Saturate(c, hsv.y * (1 + vibrance * (1 - std::clamp(spread, 0.0f, 1.0f))));
  for (float& v : c) v *= hsv.z;

  engine::Vector4 mr = m.GetVector("_ChannelMixerRed");
  engine::Vector4 mg = m.GetVector("_ChannelMixerGreen");
  engine::Vector4 mb = m.GetVector("_ChannelMixerBlue");
  // The whole right side is computed before c is assigned, so each row mixes the old channels.
  c = {mr.x * c[0] + mr.y * c[1] + mr.z * c[2], mg.x * c[0] + mg.y * c[1] + mg.z * c[2],
       mb.x * c[0] + mb.y * c[1] + mb.z * c[2]};

  Ref<engine::Texture> curves = m.GetTexture("_CurveTex");
  // The master curve runs first and its result indexes the channel's own curve.
  for (int i = 0; i < 3; ++i) c[i] = Curve(curves.Get(), Curve(curves.Get(), c[i], 3), i);
  return {Settle(c[0]), Settle(c[1]), Settle(c[2]), input.a};
}

engine::Color ApplyLut(const engine::Texture& lut, engine::Color input, engine::Vector4 params) {
  float last = params.z;  // the table's edge length minus one
  // Limiting red keeps the lookup inside its slice; a value above 1 would read from the
  // neighbouring one.
  float r = Settle(input.r) * last, g = Settle(input.g) * last, b = Settle(input.b) * last;
  float slice = std::floor(b);
  float blend = b - slice;
  float nextSlice = std::min(slice + 1, last);
  float v = (g + 0.5f) * params.y;
  // Slices lie side by side along x, and blue picks the slice. With last = 31, blue 0.5 gives
  // 15.5, so slices 15 and 16 mix equally, and red 0 in slice 15 sits at texel 480.5.
  auto at = [&](float s) { return engine::SampleBilinear(lut, {(r + 0.5f + s * (last + 1)) * params.x, v}); };
  engine::Color low = at(slice);
  engine::Color high = blend > 0 ? at(nextSlice) : low;
  return {low.r + (high.r - low.r) * blend, low.g + (high.g - low.g) * blend,
          low.b + (high.b - low.b) * blend, input.a};
}

void Attach(engine::Shader& shader) {
  auto attach = [&](const char* name, engine::PixelPass pass) {
    int32_t index = shader.FindPass(name);
    // A missing pass is skipped and an existing function is kept, so a second call changes
    // nothing.
    if (index >= 0 && !shader.Pass(index).pixels) shader.SetPassFunction(index, std::move(pass));
  };
  attach(kLutGen, &PassLutGen);
  attach(kTonemappingOff, &PassTonemappingOff);
}

Ref<engine::Shader> MakeShader(std::string name) {
  Ref<engine::Shader> shader = MakeRef<engine::Shader>(std::move(name));
  auto vector = [&](const char* property, engine::Vector4 value) {
    shader->AddProperty(
        {property, engine::Shader::PropertyToID(property), engine::ShaderPropertyType::Vector, value});
  };
  auto texture = [&](const char* property) {
    shader->AddProperty(
        {property, engine::Shader::PropertyToID(property), engine::ShaderPropertyType::Texture});
  };
  // The vector defaults are neutral for Grade: multipliers are 1, the hue shift is 0 and each
  // mixer row passes its own channel.
  vector("_WhiteBalance", {1, 1, 1, 0});
  vector("_Lift", {1, 1, 1, 1});
  vector("_Gamma", {1, 1, 1, 1});
  vector("_Gain", {1, 1, 1, 1});
  vector("_ContrastGainGamma", {1, 1, 1, 0});
  shader->AddProperty(
      {"_Vibrance", engine::Shader::PropertyToID("_Vibrance"), engine::ShaderPropertyType::Float});
  vector("_HSV", {0, 1, 1, 0});
  vector("_ChannelMixerRed", {1, 0, 0, 0});
  vector("_ChannelMixerGreen", {0, 1, 0, 0});
  vector("_ChannelMixerBlue", {0, 0, 1, 0});
  vector("_InternalLutParams", {});
  vector("_UserLutParams", {});
  texture("_MainTex");
  texture("_CurveTex");
  texture("_InternalLutTex");
  texture("_UserLutTex");
  shader->AddPass({kLutGen, {}, {}});
  shader->AddPass({kTonemappingOff, {}, {}});
  // Attach finds passes by name, so both must have been added by now.
  Attach(*shader);
  return shader;
}

}  // namespace quillon::ColorGradingPasses
