#pragma once
/// The wraps of self-running effects and motions: the accelerating, parabola, progress and laser
/// components, the self-destroying particle effect, the shield follower and the floating label (group
/// Quillon); the shake and the screen-edge target marker (group QuillonArt).

#include "platform/lua/Binder.h"

namespace quillon {

struct ParticleSystemAutoDestroyWrap {
  static void Register(lua::Binder& binder);
};
struct ActionAccelerateWrap {
  static void Register(lua::Binder& binder);
};
struct AngleAccelerateWrap {
  static void Register(lua::Binder& binder);
};
struct ActionParabolaWrap {
  static void Register(lua::Binder& binder);
};
struct ActionProgressToWrap {
  static void Register(lua::Binder& binder);
};
struct LaserUpdateWrap {
  static void Register(lua::Binder& binder);
};
struct EffectParabolaWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShieldFollowWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_BloodLabelFollowWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShakeEffectWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TargetIndicatorWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
