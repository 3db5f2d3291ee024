#pragma once
/// The wraps of the camera rig, the local movers, the jump controller and the synchronisers of remote
/// avatars and objects: SyncMotion in the root module and the others in module Quillon (group Quillon);
/// the follow camera and the two local movers (group QuillonArt).

#include "platform/lua/Binder.h"

namespace quillon {

struct SyncMotionWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SyncTransformWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SyncAvtarTransformWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SyncAvtarTransformLerpWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_JumpControllerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_CheckInAirWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_CameraFollowWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PlayerMovementWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PlayerMovementRealtimeWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
