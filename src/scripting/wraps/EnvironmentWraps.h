#pragma once
/// The wraps of weather and time of day, registered by group QuillonArt in module Quillon.Enviroment.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_Enviroment_EnviromentManagerWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
