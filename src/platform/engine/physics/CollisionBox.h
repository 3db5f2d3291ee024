#pragma once
/// Contact records cross into scripts as boxed copies. Every file that passes one to Lua, and the one that
/// registers their script classes, includes this, so that these specialisations are the only ones.

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/Convert.h"

namespace quillon::lua {

template <>
struct IsBoxed<engine::Collision> : std::true_type {};
template <>
struct IsBoxed<engine::ContactPoint> : std::true_type {};

}  // namespace quillon::lua
