#pragma once
/// The wraps of the game's presentation of play: the frame-stepped mover and its fixed-point transform,
/// the bullets with their timed events and the target followers (group Quillon), and the guide line
/// (group QuillonArt).

#include "platform/lua/Binder.h"

namespace quillon {

struct BulletActionWrap {
  static void Register(lua::Binder& binder);
};
struct BulletEventActionWrap {
  static void Register(lua::Binder& binder);
};
struct ValueLerpTypeWrap {
  static void Register(lua::Binder& binder);
};
struct ValueChangeTypeWrap {
  static void Register(lua::Binder& binder);
};
struct FixedTransformWrap {
  static void Register(lua::Binder& binder);
};
struct PlayerFrameMoveWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TargetFollowWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TargetFollowWithTimeWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MovementLerpTypeWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MovementRotationTypeWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TargetAttachWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TargetLookAtWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_WaypointsUpdateWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
