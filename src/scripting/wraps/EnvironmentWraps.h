#pragma once
/// The wraps of weather and time of day, registered by group QuillonArt in module Quillon.Enviroment, and
/// of the instanced-animation manager that tree animation drives, in module GpuAnim.

#include "platform/lua/Binder.h"

namespace quillon {

struct GpuAnim_InstancedAnimationManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_Enviroment_EnviromentManagerWrap {
  static void Register(lua::Binder& binder);
};

/// Quillon.Singleton_Quillon_Enviroment_SceneEffectManager, the look presets' singleton base.
struct Quillon_Singleton_Quillon_Enviroment_SceneEffectManagerWrap {
  static void Register(lua::Binder& binder);
};

struct Quillon_Enviroment_SceneEffectManagerWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
