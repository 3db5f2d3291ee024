/*
 * Builds frames by writing the magic, a zero length, the body and then the real length over the
 * zero. The public overloads differ only in the two callables they pass to Frame: one writes the
 * body, the other names the message for the log. The overloads that return a Result use a fresh
 * stream and detach its array, while the third fills a stream the caller keeps.
 */
#include "net/MessageDumper.h"

#include <string>

#include "base/Text.h"
#include "net/message/MessageSerializer.h"

namespace quillon {

MessageDumper::Result MessageDumper::Dump(const BodyHeader& header, std::span<const uint8_t> payload,
                                          std::string_view description) {
  NetStreamWriter writer(0);
  Frame(
      writer, header.cmd, payload.size(),
      [&](NetStreamWriter& body) {
        WriteBodyHeader(body, header);
        body.WriteBytes(payload);
      },
      [&] { return std::string(description); });
  // Read before Cleanup, which sets the offset back to 0.
  const int32_t total = writer.GetOffset();
  return Result{writer.Cleanup(), total};
}

MessageDumper::Result MessageDumper::Dump(AbstractMessage& message, MessageSerializer& serializer) {
  NetStreamWriter writer(0);
  Dump(message, serializer, writer);
  const int32_t total = writer.GetOffset();
  return Result{writer.Cleanup(), total};
}

void MessageDumper::Dump(AbstractMessage& message, MessageSerializer& serializer, NetStreamWriter& frame) {
  Frame(
      frame, message.messageType, message.encodedPayload().size(),
      [&](NetStreamWriter& body) { serializer.encode(body, message); }, [&] { return message.ToString(); });
}

void MessageDumper::Frame(NetStreamWriter& writer, int16_t cmd, size_t payloadSize,
                          const std::function<void(NetStreamWriter&)>& writeBody,
                          const std::function<std::string()>& describe) {
  writer.SetOffset(0);
  // Only a first estimate: a body that turns out larger still fits, because each write grows the
  // stream.
  writer.Reserve(static_cast<int32_t>(payloadSize) + 32);
  writer.WriteInt16(magicNumber_);
  writer.WriteInt32(0);  // the body length, known once the body is written
  writeBody(writer);
  const int32_t total = writer.GetOffset();
  writer.Seek(2, SeekOrigin::Begin);
  writer.WriteInt32(total - kFrameHeaderLength);
  // The patch left the position just after the length field, so without this Written() would cover
  // the header alone. With a 9-byte body, total is 2 + 4 + 9 = 15 and the position returns from 6
  // to 15.
  writer.SetOffset(total);
  // `describe` runs only in here, so a message is not turned into text unless it is logged.
  if (showDetailLog && onLog) {
    onLog(LogSeverity::Info, "writeMessage: " + ToText(cmd) + " " + describe() +
                                 "\nlength: " + ToText(total) + "\nbytes:" + HexPairs(writer.Written()));
  }
}

std::string HexPairs(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace quillon
