#pragma once
/// The body codec between frames and message objects: header kind, cmd and serial, then the payload the
/// message's class reads or writes. One a client, used under the client's receive lock or on the
/// sending thread.

#include <cstdint>

#include "base/Ref.h"
#include "net/message/AbstractMessage.h"

namespace quillon {

class MessageSerializer : public Object {
 public:
  /// A message from a body of `length` bytes, or null when its header kind has no message class.
  virtual Ref<AbstractMessage> decode(NetStreamReader& reader, int32_t length) = 0;
  /// Writes the message's body header and payload.
  virtual bool encode(NetStreamWriter& writer, AbstractMessage& message) = 0;
};

/// The codec of the game server's frames, over TCP and over KCP alike.
class TcpMessageSerializer : public MessageSerializer {
 public:
  /// Logs "Failed find message type for: {kind}" as an error for a kind without a class.
  Ref<AbstractMessage> decode(NetStreamReader& reader, int32_t length) override;
  bool encode(NetStreamWriter& writer, AbstractMessage& message) override;
};

/// The same codec under the name of the datagram transport; no client installs it.
class UdpMessageSerializer final : public TcpMessageSerializer {};

}  // namespace quillon
