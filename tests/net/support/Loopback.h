#pragma once
/// Small loopback peers for the socket tests: a listener on a free port, and a connected pair.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "MainThread.h"
#include "net/sockets/Socket.h"

namespace quillon::testing {

/// A listening socket on a free port of the loopback address of `family`.
inline Ref<Socket> Listen(AddressFamily family = AddressFamily::InterNetwork, int32_t backlog = 16) {
  Ref<Socket> listener = Socket::Create(family, SocketKind::Stream);
  const IPAddress loopback =
      family == AddressFamily::InterNetwork ? IPAddress::Loopback() : IPAddress::IPv6Loopback();
  listener->Bind({loopback, 0});
  listener->Listen(backlog);
  return listener;
}

inline int32_t PortOf(const Ref<Socket>& socket) { return socket->LocalEndPoint()->port; }

/// Runs main-thread work until `done` holds or five seconds pass; false on the time-out.
inline bool DrainUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!DrainMainThread()) std::this_thread::yield();
  }
  return true;
}

/// Two connected stream sockets: ours first, the accepted end second.
inline std::pair<Ref<Socket>, Ref<Socket>> ConnectedPair() {
  Ref<Socket> listener = Listen();
  Ref<Socket> ours = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
  ours->Connect({IPAddress::Loopback(), PortOf(listener)});
  return {ours, listener->Accept()};
}

}  // namespace quillon::testing
