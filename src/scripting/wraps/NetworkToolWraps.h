#pragma once
/// The wraps of the network client's tools, registered by group Quillon: the datagram peer, the payload
/// cipher, the traffic counters and the address and latency helpers in module Quillon, and the lock-step
/// record in the root.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_PeerKcpWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_EncryptionToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_NetworkStatisticWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IPToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IPPingToolWrap {
  static void Register(lua::Binder& binder);
};
struct LockstepInfoWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
