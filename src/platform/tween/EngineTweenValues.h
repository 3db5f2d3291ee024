#pragma once
/// Interpolation of the engine's value types, for tweens of vectors, colours, rectangles and rotations.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/ui/RectOffset.h"
#include "platform/tween/TweenValue.h"

namespace quillon::tween {

/// Vectors and colours move component by component.
template <class V>
struct ComponentwiseValue {
  static V Lerp(V a, V b, float t) { return V::LerpUnclamped(a, b, t); }
  static V Add(V a, V b) { return a + b; }
  static V Subtract(V a, V b) { return a - b; }
};

template <>
struct TweenValue<engine::Vector2> : ComponentwiseValue<engine::Vector2> {};
template <>
struct TweenValue<engine::Vector3> : ComponentwiseValue<engine::Vector3> {};
template <>
struct TweenValue<engine::Vector4> : ComponentwiseValue<engine::Vector4> {};
template <>
struct TweenValue<engine::Color> : ComponentwiseValue<engine::Color> {};

/// Rotations turn along the shortest arc; a relative rotation is applied after the start.
template <>
struct TweenValue<engine::Quaternion> {
  static engine::Quaternion Lerp(engine::Quaternion a, engine::Quaternion b, float t) {
    return engine::Quaternion::SlerpUnclamped(a, b, t);
  }
  static engine::Quaternion Add(engine::Quaternion a, engine::Quaternion b) { return a * b; }
  static engine::Quaternion Subtract(engine::Quaternion a, engine::Quaternion b) {
    return engine::Quaternion::Inverse(b) * a;
  }
};

/// Rectangles move their position and size together.
template <>
struct TweenValue<engine::Rect> {
  static engine::Rect Lerp(engine::Rect a, engine::Rect b, float t) {
    return engine::Rect(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                        a.height + (b.height - a.height) * t);
  }
  static engine::Rect Add(engine::Rect a, engine::Rect b) {
    return engine::Rect(a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height);
  }
  static engine::Rect Subtract(engine::Rect a, engine::Rect b) {
    return engine::Rect(a.x - b.x, a.y - b.y, a.width - b.width, a.height - b.height);
  }
};

/// Offsets are objects: each step hands the setter a new one with whole values.
template <>
struct TweenValue<Ref<engine::RectOffset>> {
  using Offsets = Ref<engine::RectOffset>;
  static Offsets Lerp(const Offsets& a, const Offsets& b, float t) {
    auto mix = [t](int32_t from, int32_t to) { return TweenValue<int32_t>::Lerp(from, to, t); };
    return Combine(a, b, mix);
  }
  static Offsets Add(const Offsets& a, const Offsets& b) {
    return Combine(a, b, [](int32_t x, int32_t y) { return WrapAdd(x, y); });
  }
  static Offsets Subtract(const Offsets& a, const Offsets& b) {
    return Combine(a, b, [](int32_t x, int32_t y) { return WrapSub(x, y); });
  }

 private:
  // A missing offsets object counts as all zeros.
  template <class Op>
  static Offsets Combine(const Offsets& a, const Offsets& b, Op op) {
    engine::RectOffset zero;
    const engine::RectOffset& x = a ? *a : zero;
    const engine::RectOffset& y = b ? *b : zero;
    return MakeRef<engine::RectOffset>(op(x.left, y.left), op(x.right, y.right), op(x.top, y.top),
                                       op(x.bottom, y.bottom));
  }
};

}  // namespace quillon::tween
