#pragma once
/// Easing curves: how a tween's progress maps to its value's progress.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon::tween {

/// The shape of a tween's motion; a fixed 32-bit enum, so scripts may pass any number.
enum class Ease : int32_t {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

const TypeInfo& DescribeType(TypeTag<Ease>);

/// The ease that tweens get when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for progress `t` in [0, 1]; 0 maps to 0 and 1 to 1 for every curve, and in between
/// the back and elastic curves overshoot below 0 or above 1. Undeclared values ease linearly.
float Evaluate(Ease ease, float t);

}  // namespace quillon::tween
