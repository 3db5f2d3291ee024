/*
 * Turns a tween's progress into eased progress. Most curve families are written once in their
 * ease-in form; Out mirrors such a curve, and InOut joins a half-size copy to its mirror. Evaluate
 * settles the ends and picks the curve, while DescribeType registers the enum's names.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace quillon::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// The in-out curves run each half in half the time and take constants of their own: a deeper overshoot
// for back and a longer period for elastic.
constexpr float kInOutBack = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four parabolas that reach 1 where they meet, at t = 1/d, 2/d and 2.5/d, and again at t = 1.
// Since n is d squared, the first gives n/d² = 1 at 1/d. The later ones shift t to their own
// lowest point, so the bounces dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Both halves run the in-curve at double speed and half height, the second turned round, so they
// meet at 0.5. With InQuad, 0.25 gives 0.5² * 0.5 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// At t = 0 the power is still 2^-10, about 0.001, so an exact 0 needs its own case.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
// The bracket is negative below t = overshoot / (overshoot + 1), which pulls the curve under 0
// first: with kBack until about t = 0.63, dipping to about -0.1.
float InBack(float t, float overshoot) { return t * t * ((overshoot + 1.0f) * t - overshoot); }
// Fixes the overshoot so that the curve fits the one-argument function pointer Out and InOut take.
float InBack(float t) { return InBack(t, kBack); }
float InBackForInOut(float t) { return InBack(t, kInOutBack); }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
/// A decaying sine of the given period that ends on a crest, a quarter period after its last zero.
float InElastic(float t, float period) {
  // The formula leaves a small residue at t = 0, so the ends are pinned.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // The power doubles the swing with every tenth of t. At t = 1 the quarter-period shift makes the
  // sine -1, which the leading minus turns into 1.
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - period / 4.0f) * (2.0f * kPi) / period);
}
float InElastic(float t) { return InElastic(t, kElasticPeriod); }
float InElasticForInOut(float t) { return InElastic(t, kInOutElasticPeriod); }

// Turns the in-curve about the point (0.5, 0.5): InQuad at 0.25 becomes 1 - 0.75² = 0.4375.
float Out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
  // Besides making the ends exact, these two returns keep t in the range the formulas need: InCirc
  // takes the root of 1 - t², which is negative beyond 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(t, InSine);
    case Ease::InOutSine:
      return InOut(t, InSine);
    // Unset is tied to OutQuad by hand, the same curve as kDefaultEase, so a new default must be
    // changed in both places.
    case Ease::Unset:
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return Out(t, InQuint);
    case Ease::InOutQuint:
      return InOut(t, InQuint);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(t, InExpo);
    case Ease::InOutExpo:
      return InOut(t, InExpo);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(t, InCirc);
    case Ease::InOutCirc:
      return InOut(t, InCirc);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(t, InElastic);
    case Ease::InOutElastic:
      return InOut(t, InElasticForInOut);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(t, InBack);
    case Ease::InOutBack:
      return InOut(t, InBackForInOut);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, InBounce);
    case Ease::Linear:
    default:
      return t;
  }
}

}  // namespace quillon::tween

namespace quillon::tween {

const TypeInfo& DescribeType(TypeTag<Ease>) {
  static const TypeInfo type = [] {
    EnumBuilder<Ease> builder("Glide.Ease");
    // An entry's index is its enum value, as "InQuad" at index 5 matches Ease::InQuad. Keep the
    // enum's order; a name missing in the middle would shift the later ones.
    static constexpr const char* kNames[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kNames)); ++i)
      builder.Value(kNames[i], static_cast<Ease>(i));
    return builder.Build();
  }();
  return type;
}

}  // namespace quillon::tween
