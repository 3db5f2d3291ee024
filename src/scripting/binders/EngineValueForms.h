#pragma once
/// How the engine's small value types cross into Lua: vectors, colours, rotations, bounds, rays and layer
/// masks as the layer's copied value forms; rectangles, scenes and contact records as boxed copies. Include
/// it wherever such a value is bound: these specialisations must be the only ones.

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/physics/CollisionBox.h"
#include "platform/engine/scene/Scene.h"
#include "platform/lua/Convert.h"

namespace quillon::lua {

namespace detail {
// A script's number may lie beyond float's range; the one defined conversion makes it an infinity.
inline float FormFloat(const FormValues& values, int index) { return RoundToFloat(values[index]); }
}  // namespace detail

template <>
struct FormOf<engine::Vector2> {
  static constexpr FormKind kind = FormKind::Vector2;
  static void Store(const engine::Vector2& v, FormValues& out) { out = {v.x, v.y}; }
  static engine::Vector2 Load(const FormValues& in) {
    return {detail::FormFloat(in, 0), detail::FormFloat(in, 1)};
  }
};

template <>
struct FormOf<engine::Vector3> {
  static constexpr FormKind kind = FormKind::Vector3;
  static void Store(const engine::Vector3& v, FormValues& out) { out = {v.x, v.y, v.z}; }
  static engine::Vector3 Load(const FormValues& in) {
    return {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2)};
  }
};

template <>
struct FormOf<engine::Vector4> {
  static constexpr FormKind kind = FormKind::Vector4;
  static void Store(const engine::Vector4& v, FormValues& out) { out = {v.x, v.y, v.z, v.w}; }
  static engine::Vector4 Load(const FormValues& in) {
    return {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2),
            detail::FormFloat(in, 3)};
  }
};

template <>
struct FormOf<engine::Color> {
  static constexpr FormKind kind = FormKind::Color;
  static void Store(const engine::Color& c, FormValues& out) { out = {c.r, c.g, c.b, c.a}; }
  static engine::Color Load(const FormValues& in) {
    return {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2),
            detail::FormFloat(in, 3)};
  }
};

template <>
struct FormOf<engine::Quaternion> {
  static constexpr FormKind kind = FormKind::Quaternion;
  static void Store(const engine::Quaternion& q, FormValues& out) { out = {q.x, q.y, q.z, q.w}; }
  static engine::Quaternion Load(const FormValues& in) {
    return {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2),
            detail::FormFloat(in, 3)};
  }
};

template <>
struct FormOf<engine::Bounds> {
  static constexpr FormKind kind = FormKind::Bounds;
  static void Store(const engine::Bounds& b, FormValues& out) {
    out = {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z};
  }
  static engine::Bounds Load(const FormValues& in) {
    engine::Bounds bounds;
    bounds.center = {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2)};
    bounds.extents = {detail::FormFloat(in, 3), detail::FormFloat(in, 4), detail::FormFloat(in, 5)};
    return bounds;
  }
};

template <>
struct FormOf<engine::Ray> {
  static constexpr FormKind kind = FormKind::Ray;
  static void Store(const engine::Ray& r, FormValues& out) {
    out = {r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y, r.direction.z};
  }
  static engine::Ray Load(const FormValues& in) {
    // Fields are copied as they are: a script's direction is not normalised behind its back.
    engine::Ray ray;
    ray.origin = {detail::FormFloat(in, 0), detail::FormFloat(in, 1), detail::FormFloat(in, 2)};
    ray.direction = {detail::FormFloat(in, 3), detail::FormFloat(in, 4), detail::FormFloat(in, 5)};
    return ray;
  }
};

template <>
struct FormOf<engine::LayerMask> {
  static constexpr FormKind kind = FormKind::LayerMask;
  static void Store(const engine::LayerMask& m, FormValues& out) { out = {static_cast<double>(m.value)}; }
  static engine::LayerMask Load(const FormValues& in) {
    return engine::LayerMask(SaturatingCast<int32_t>(in[0]));
  }
};

/// Rectangles, matrices, scenes, animator parameters and animator state records cross as boxed copies.
template <>
struct IsBoxed<engine::AnimatorControllerParameter> : std::true_type {};
template <>
struct IsBoxed<engine::AnimatorStateInfo> : std::true_type {};
template <>
struct IsBoxed<engine::Rect> : std::true_type {};
template <>
struct IsBoxed<engine::Matrix4x4> : std::true_type {};
template <>
struct IsBoxed<engine::Scene> : std::true_type {};

}  // namespace quillon::lua
