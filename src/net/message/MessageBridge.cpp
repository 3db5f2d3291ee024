#include "net/message/MessageBridge.h"

#include "base/Text.h"
#include "net/MessageDumper.h"
#include "net/message/MessageFactory.h"
#include "net/transport/NetServices.h"
#include "platform/lua/Stack.h"

namespace quillon {
namespace {

constexpr const char* kDispatchErrorTag = "Netwrok dispatch message error";

int16_t LowBits(int64_t number) { return static_cast<int16_t>(static_cast<uint16_t>(number)); }

// A fresh table has no metatable, so setting through a literal key is a raw set, and it reuses Lua's
// cached string for that literal instead of hashing the key again for every message.
void SetField(lua_State* L, int table, const char* key, int64_t value) {
  lua::PushInteger(L, value);
  lua::SetField(L, table, key);
}

}  // namespace

const TypeInfo& MessageBridge::StaticType() {
  static const TypeInfo type = ClassBuilder<MessageBridge, Object>("Quillon.MessageBridge").Build();
  return type;
}

Ref<AbstractMessage> MessageBridge::WriteMessage(const lua::TableArg& table) {
  return WriteMessage(table, ReadHeader(table));
}

BodyHeader MessageBridge::ReadHeader(const lua::TableArg& table) {
  // The kind is taken whole: only 1 and 16 (0 meaning 16) name a message class.
  int64_t kind = table.IntegerOr("header", 0);
  if (kind == AbstractMessage::NULL_HEADER_FLAG) kind = AbstractMessage::GENERIC_HEADER_FLAG;
  const int64_t counter = table.IntegerOr("counter", 0);
  const int64_t cmd = table.IntegerOr("cmd", 0);
  if (kind != AbstractMessage::KEEP_ALIVE_FLAG && kind != AbstractMessage::GENERIC_HEADER_FLAG)
    throw ArgumentError("no message class for header kind " + ToText(kind));
  return BodyHeader{static_cast<int16_t>(kind), LowBits(cmd), LowBits(counter)};
}

Ref<AbstractMessage> MessageBridge::WriteMessage(const lua::TableArg& table, const BodyHeader& header) {
  Ref<AbstractMessage> message = MessageFactory::Create(header.kind);
  if (!message) throw ArgumentError("no message class for header kind " + ToText(header.kind));
  message->serial = header.serial;
  message->messageType = header.cmd;
  const bool hasText = table.ReadString("message", [&](std::string_view text) {
    message->protobuf.assign(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  });
  if (!hasText) message->protobuf.clear();
  return message;
}

void MessageBridge::HandleMessage(AbstractMessage& message) {
  if (showDetailLog) {
    NetServices::Log(LogSeverity::Info, "receive: " + (message.netBytes ? HexPairs(*message.netBytes) : ""));
    NetServices::Log(LogSeverity::Info,
                     "handleMessage " + ToText(message.messageType) + " " + message.ToString());
  }
  if (message.messageType == 0) return;
  if (OfferToHook(message)) return;
  // Held for the call, so that a callback that replaces itself finishes its own run.
  const Ref<lua::LuaFunction> callback = onMessageCallback;
  if (!callback) return;
  try {
    CallScript(callback, message);
  } catch (const std::exception& error) {
    NetServices::ReportException(error, kDispatchErrorTag);
  }
}

bool MessageBridge::OfferToHook(AbstractMessage& message) {
  const Delegate<bool(AbstractMessage&)> hook = onReceiveMessage;
  if (!hook) return false;
  try {
    return hook(message);
  } catch (const std::exception& error) {
    NetServices::ReportException(error, kDispatchErrorTag);
    return false;
  }
}

void MessageBridge::CallScript(const Ref<lua::LuaFunction>& callback, AbstractMessage& message) {
  // Room for the argument table and a key and value being set into it.
  lua::CallFrame frame(*callback, 3);
  lua_State* L = frame.L();
  // Sized for the common fields; a class that adds its own grows the table once.
  lua::NewTable(L, 0, 3);
  const int table = lua::Top(L);
  SetField(L, table, "cmd", message.messageType);
  SetField(L, table, "counter", message.serial);
  if (message.protobuf.length > 0) {
    const auto bytes = message.protobuf.bytes();
    lua::PushString(L, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    lua::SetField(L, table, "message");
  }
  message.toScriptTable(L, table);
  frame.Run(1, 0);
}

}  // namespace quillon
