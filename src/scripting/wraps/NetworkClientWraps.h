#pragma once
/// The wraps of the connection classes and the loopback echo server, registered by group Quillon in module
/// Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_NetworkClientWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SocketClientWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TcpSocketClientWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_UdpSocketClientWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_UdpKcpClientWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_EchoTestServerWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
