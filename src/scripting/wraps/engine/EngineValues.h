/*
 * Teaches the Lua layer how to carry the engine's small values. Each FormOf specialisation names a
 * FormKind, and its Store and Load copy the value's fields to and from numbered slots of a
 * FormValues in one fixed order. The three-part values share the detail helpers, which take a
 * starting slot so that two vectors can sit side by side. Rect and Scene have no slot layout and
 * are marked IsBoxed instead. Store and Load of one type must agree on the slot order, as nothing
 * but the position tells the fields apart.
 */
#pragma once
/// How the engine's small values cross into Lua: vectors, colours, quaternions, bounds, rays and layer
/// masks as the layer's copied value forms; rectangles and scenes as boxes. Include this wherever a bound
/// member takes or returns one of them.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/scene/Scene.h"
#include "platform/lua/Convert.h"

namespace quillon::lua {

namespace detail {
// The float-valued Load functions below narrow through this one helper, so a change here changes
// how vectors, quaternions, colours, bounds and rays come back from a script.
inline float FormFloat(double value) { return RoundToFloat(value); }
inline engine::Vector3 LoadVector3(const FormValues& in, size_t first) {
  return {FormFloat(in[first]), FormFloat(in[first + 1]), FormFloat(in[first + 2])};
}
// Writes slots first to first + 2 and leaves the others as they were, which lets Bounds and Ray
// call it twice on the same values.
inline void StoreVector3(const engine::Vector3& v, FormValues& out, size_t first) {
  out[first] = v.x;
  out[first + 1] = v.y;
  out[first + 2] = v.z;
}
}  // namespace detail

template <>
struct FormOf<engine::Vector2> {
  static constexpr FormKind kind = FormKind::Vector2;
  static void Store(const engine::Vector2& v, FormValues& out) { out = {v.x, v.y}; }
  static engine::Vector2 Load(const FormValues& in) {
    return {detail::FormFloat(in[0]), detail::FormFloat(in[1])};
  }
};

template <>
struct FormOf<engine::Vector3> {
  static constexpr FormKind kind = FormKind::Vector3;
  static void Store(const engine::Vector3& v, FormValues& out) { detail::StoreVector3(v, out, 0); }
  static engine::Vector3 Load(const FormValues& in) { return detail::LoadVector3(in, 0); }
};

template <>
struct FormOf<engine::Vector4> {
  static constexpr FormKind kind = FormKind::Vector4;
  static void Store(const engine::Vector4& v, FormValues& out) { out = {v.x, v.y, v.z, v.w}; }
  static engine::Vector4 Load(const FormValues& in) {
    return {detail::FormFloat(in[0]), detail::FormFloat(in[1]), detail::FormFloat(in[2]),
            detail::FormFloat(in[3])};
  }
};

// Uses the same four slots as Vector4 and Color, so the kind is what keeps a rotation from being
// read as either of them.
template <>
struct FormOf<engine::Quaternion> {
  static constexpr FormKind kind = FormKind::Quaternion;
  static void Store(const engine::Quaternion& q, FormValues& out) { out = {q.x, q.y, q.z, q.w}; }
  static engine::Quaternion Load(const FormValues& in) {
    return {detail::FormFloat(in[0]), detail::FormFloat(in[1]), detail::FormFloat(in[2]),
            detail::FormFloat(in[3])};
  }
};

template <>
struct FormOf<engine::Color> {
  static constexpr FormKind kind = FormKind::Color;
  static void Store(const engine::Color& c, FormValues& out) { out = {c.r, c.g, c.b, c.a}; }
  static engine::Color Load(const FormValues& in) {
    return {detail::FormFloat(in[0]), detail::FormFloat(in[1]), detail::FormFloat(in[2]),
            detail::FormFloat(in[3])};
  }
};

// Six slots: the centre in 0 to 2, the extents in 3 to 5. Centre (1, 2, 3) with extents (4, 5, 6)
// is stored as 1, 2, 3, 4, 5, 6. The extents go over as the field holds them, not turned into a
// size or corners.
template <>
struct FormOf<engine::Bounds> {
  static constexpr FormKind kind = FormKind::Bounds;
  static void Store(const engine::Bounds& b, FormValues& out) {
    detail::StoreVector3(b.center, out, 0);
    detail::StoreVector3(b.extents, out, 3);
  }
  static engine::Bounds Load(const FormValues& in) {
    engine::Bounds bounds;
    bounds.center = detail::LoadVector3(in, 0);
    bounds.extents = detail::LoadVector3(in, 3);
    return bounds;
  }
};

template <>
struct FormOf<engine::Ray> {
  static constexpr FormKind kind = FormKind::Ray;
  static void Store(const engine::Ray& r, FormValues& out) {
    detail::StoreVector3(r.origin, out, 0);
    detail::StoreVector3(r.direction, out, 3);
  }
  // As given: a script's ray keeps its direction, which its own constructor has normalised.
  static engine::Ray Load(const FormValues& in) {
    engine::Ray ray;
    ray.origin = detail::LoadVector3(in, 0);
    ray.direction = detail::LoadVector3(in, 3);
    return ray;
  }
};

template <>
struct FormOf<engine::LayerMask> {
  static constexpr FormKind kind = FormKind::LayerMask;
  // The mask travels as one number: bits 0 and 3 set give 9.
  static void Store(const engine::LayerMask& m, FormValues& out) { out = {static_cast<double>(m.value)}; }
  static engine::LayerMask Load(const FormValues& in) {
    // A script can put any number in the slot, and a plain cast of an out-of-range double to
    // int32_t is undefined in C++, hence SaturatingCast.
    return engine::LayerMask(SaturatingCast<int32_t>(in[0]));
  }
};

// These specialisations have to be visible before the trait is first used for the type; otherwise
// the primary template would be instantiated for it.
template <>
struct IsBoxed<engine::Rect> : std::true_type {};
template <>
struct IsBoxed<engine::Scene> : std::true_type {};

}  // namespace quillon::lua
