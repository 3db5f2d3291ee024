#include "net/message/AbstractMessage.h"

#include "base/Text.h"
#include "net/FrameFormat.h"
#include "net/MessageDumper.h"
#include "platform/lua/Stack.h"

namespace quillon {

std::atomic<int32_t> AbstractMessage::uniqueIDCounter{0};

const TypeInfo& AbstractMessage::StaticType() {
  static const TypeInfo type = ClassBuilder<AbstractMessage, Object>("Quillon.AbstractMessage").Build();
  return type;
}

const TypeInfo& GenericMessage::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GenericMessage, AbstractMessage>("Quillon.GenericMessage").Build();
  return type;
}

const TypeInfo& GenericKeepAliveMessage::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GenericKeepAliveMessage, AbstractMessage>("Quillon.GenericKeepAliveMessage").Build();
  return type;
}

AbstractMessage::AbstractMessage() : uniqueID(uniqueIDCounter.fetch_add(1) + 1) {}

std::string AbstractMessage::ToString() const {
  return GetType().name + " {\nuniqueID" + ToText(uniqueID) + "\nserial: " + ToText(serial) +
         "\nmessageType: " + ToText(messageType) + "\nheader:" + ToText(getHeader()) +
         "\nprotobuf length:" + ToText(protobuf.length) +
         "\nprotobuf data:" + getProtobufDataString().value_or("") + "\n}";
}

void AbstractMessage::decode(NetStreamReader& reader) {
  if (reader.empty()) return protobuf.clear();
  protobuf.assign(reader.Window().subspan(static_cast<size_t>(reader.GetOffset())));
  reader.Seek(0, SeekOrigin::End);
}

std::span<const uint8_t> AbstractMessage::encodedPayload() { return protobuf.bytes(); }

bool AbstractMessage::toScriptTable(lua_State*, int) { return true; }

void AbstractMessage::clear() {
  netBytes.reset();
  totalLength = 0;
  protobuf.clear();
}

std::optional<std::string> AbstractMessage::getProtobufDataString() const {
  if (!protobuf.data) return std::nullopt;
  return HexPairs(*protobuf.data);
}

void GenericKeepAliveMessage::SetInfo(int64_t zone, int64_t now, int32_t pingMs) {
  timeZone = zone;
  time = now;
  ping = pingMs;
}

void GenericKeepAliveMessage::clear() {
  AbstractMessage::clear();
  SetInfo(0, 0, 0);
}

void GenericKeepAliveMessage::decode(NetStreamReader& reader) {
  const KeepAlivePayload payload = ReadKeepAlive(reader);
  SetInfo(payload.timeZone, payload.time, payload.ping);
}

std::span<const uint8_t> GenericKeepAliveMessage::encodedPayload() {
  const NumberConverter& network = NumberTool::networkEndianConverter();
  network.Write(timeZone, std::span<uint8_t>(encoded_), 0);
  network.Write(time, std::span<uint8_t>(encoded_), 8);
  network.Write(ping, std::span<uint8_t>(encoded_), 16);
  return encoded_;
}

bool GenericKeepAliveMessage::toScriptTable(lua_State* L, int table) {
  lua::PushString(L, "timezone");
  lua::PushInteger(L, timeZone);
  lua::RawSet(L, table);
  lua::PushString(L, "time");
  lua::PushInteger(L, time);
  lua::RawSet(L, table);
  lua::PushString(L, "header");
  lua::PushInteger(L, getHeader());
  lua::RawSet(L, table);
  return true;
}

}  // namespace quillon
