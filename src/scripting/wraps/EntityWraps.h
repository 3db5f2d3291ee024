#pragma once
/// The wraps of game entities: the entity behaviour, its camps and collider marks, the entity registry
/// (group Quillon) and the footstep volume (group QuillonArt).

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_EntityBehaviourWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_EntityCampWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_EntityInfoWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_GameBehaviourWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_FootstepBoxWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
