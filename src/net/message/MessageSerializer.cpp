/*
 * Turns a frame's body into a message object and back, the body header coming first in both
 * directions. The header's kind picks the class, which then reads or writes its own payload.
 */
#include "net/message/MessageSerializer.h"

#include "base/Text.h"
#include "net/FrameFormat.h"
#include "net/message/MessageFactory.h"
#include "net/transport/NetServices.h"

namespace quillon {

Ref<AbstractMessage> TcpMessageSerializer::decode(NetStreamReader& reader, int32_t length) {
  const BodyHeader header = ReadBodyHeader(reader);
  Ref<AbstractMessage> message = MessageFactory::Create(header.kind);
  if (!message) {
    NetServices::Log(LogSeverity::Error, "Failed find message type for: " + ToText(header.kind));
    return nullptr;
  }
  // A pooled message still holds the serial and cmd of its last use, so both must be overwritten.
  message->serial = header.serial;
  message->messageType = header.cmd;
  message->decode(reader);
  message->totalLength = length;
  return message;
}

bool TcpMessageSerializer::encode(NetStreamWriter& writer, AbstractMessage& message) {
  WriteBodyHeader(writer, BodyHeader{message.getHeader(), message.messageType, message.serial});
  message.encode(writer);
  return true;
}

}  // namespace quillon
