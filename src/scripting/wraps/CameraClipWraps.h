#pragma once
/// The wrap of the camera clip player, in the root module of group QuillonArt.

#include "platform/lua/Binder.h"

namespace quillon {

struct CameraAnimationWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
