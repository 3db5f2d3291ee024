#pragma once
/// The wraps of the Android bridge, its message component, the device tool and the platform SDKs, in
/// module Quillon: AdmobSDK and FireBaseSDK by group FireBase, the others by group Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_AndroidInterfaceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SDKMessageCenterWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_DeviceToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SDKManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_FireBaseSDKWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AdmobSDKWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
