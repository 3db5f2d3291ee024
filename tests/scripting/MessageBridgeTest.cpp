/*
 * Checks both directions of the bridge between Lua tables and network messages. Written sends a
 * table through WriteMessage and returns the message made from it; Received builds a message as if
 * it had arrived, and HandleMessage offers it to an optional C++ hook before the Lua callback.
 * That callback appends the tables it gets to the global seen, which the tests inspect. Messages
 * come from a pool, so what a reused one still carries matters too.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/message/MessageBridge.h"
#include "net/message/MessageFactory.h"
#include "net/support/NetLogCapture.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"

namespace quillon {
namespace {

class MessageBridgeTest : public ::testing::Test {
 protected:
  MessageBridgeTest() { bridge->onMessageCallback = Function("function(m) seen[#seen + 1] = m end"); }

  // Compiles an expression by assigning it to a global, then takes a reference to the function
  // from the stack. "seen or {}" keeps earlier entries, so a test can swap the callback midway and
  // go on counting.
  Ref<lua::LuaFunction> Function(const std::string& code) {
    state.DoString("seen = seen or {}; __f = " + code);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__f");
    Ref<lua::LuaFunction> function = lua::LuaFunction::At(L, -1);
    lua::Pop(L, 2);
    return function;
  }
  // The caller owns the result and hands it back with MessageFactory::Release when done.
  Ref<AbstractMessage> Written(const std::string& table) {
    state.DoString("__t = " + table);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__t");
    Ref<AbstractMessage> message = MessageBridge::WriteMessage(lua::TableArg(L, -1));
    lua::Pop(L, 2);
    return message;
  }
  bool Holds(const std::string& condition) { return lua::testing::Holds(state, condition); }
  // An empty payload leaves the message without a protobuf instead of setting one of length 0; the
  // table made from it then has no message field.
  Ref<AbstractMessage> Received(int16_t kind, int16_t cmd, int16_t serial, std::string payload) {
    Ref<AbstractMessage> message = MessageFactory::Create(kind);
    message->messageType = cmd;
    message->serial = serial;
    if (!payload.empty())
      message->setProtobuf({payload.begin(), payload.end()}, static_cast<int32_t>(payload.size()));
    return message;
  }

  testing::NetLogCapture log;
  lua::State state;
  Ref<MessageBridge> bridge = MakeRef<MessageBridge>();
};

TEST_F(MessageBridgeTest, TablesBecomeMessagesLeniently) {
  struct Case {
    const char* table;
    int16_t kind, cmd, serial;
    const char* payload;  // null: no payload
  };
  // Without a header the kind is 16. Numbers wrap to 16 bits: 40000 - 65536 = -25536. A cmd or
  // counter of the wrong type reads as 0, a number as message becomes its text, and false means no
  // payload.
  for (const Case& c : {
           Case{"{cmd = 1001, counter = 7, message = 'abc'}", 16, 1001, 7, "abc"},
           Case{"{header = 16, cmd = 40000, counter = -1}", 16, -25536, -1, nullptr},
           Case{"{cmd = 'x', counter = {}, message = 12}", 16, 0, 0, "12"},
           Case{"{message = false}", 16, 0, 0, nullptr},
           Case{"{header = 1, cmd = 100, counter = 5}", 1, 100, 5, nullptr},
       }) {
    const Ref<AbstractMessage> message = Written(c.table);
    EXPECT_EQ(message->getHeader(), c.kind) << c.table;
    EXPECT_EQ(message->messageType, c.cmd) << c.table;
    EXPECT_EQ(message->serial, c.serial) << c.table;
    EXPECT_EQ(message->hasProtobuf(), c.payload != nullptr) << c.table;
    MessageFactory::Release(message);
  }
  // The doubled backslash leaves \0 for Lua to read, so the string is a, a zero byte and b: three
  // bytes.
  const Ref<AbstractMessage> binary = Written("{message = 'a\\0b'}");
  EXPECT_EQ(binary->protobuf.length, 3) << "binary-safe";
  MessageFactory::Release(binary);
  // Leniency ends at the header: a kind that cannot be made is an error.
  EXPECT_THROW(Written("{header = 2}"), ArgumentError);
}

TEST_F(MessageBridgeTest, AReusedKeepAliveCarriesNoOldClock) {
  Ref<GenericKeepAliveMessage> used =
      MessageFactory::Create(AbstractMessage::KEEP_ALIVE_FLAG).Cast<GenericKeepAliveMessage>();
  // Fills the clock fields with non-zero values, so that anything left over after reuse would be
  // seen.
  used->SetInfo(28800, 3600, 50);
  MessageFactory::Release(used);
  const Ref<GenericKeepAliveMessage> again = Written("{header = 1}").Cast<GenericKeepAliveMessage>();
  // Without this identity check the zeros below could simply come from a new object.
  EXPECT_EQ(again.Get(), used.Get()) << "the pool hands the same object back";
  EXPECT_EQ(again->timeZone, 0);
  EXPECT_EQ(again->time, 0);
  EXPECT_EQ(again->ping, 0);
  MessageFactory::Release(again);
}

TEST_F(MessageBridgeTest, MessagesBecomeTablesWithExactlyTheirFields) {
  bridge->HandleMessage(*Received(16, 1001, 7, "abc"));
  bridge->HandleMessage(*Received(16, -25536, 3, ""));
  Ref<AbstractMessage> keepAlive = Received(1, 100, 5, "");
  // 2^40 does not fit in 32 bits, so a time narrowed on its way to Lua would fail the check below.
  keepAlive.Cast<GenericKeepAliveMessage>()->SetInfo(28800, int64_t{1} << 40, 50);
  bridge->HandleMessage(*keepAlive);
  bridge->HandleMessage(*Received(16, 0, 9, "nobody"));
  ASSERT_TRUE(Holds("#seen == 3")) << "cmd 0 reaches nobody";
  // pairs has no fixed order, so the names are sorted before joining. Comparing the whole list
  // catches an extra field as well as a missing one.
  state.DoString(R"(
    function keys(t) local k = {} for name in pairs(t) do k[#k + 1] = name end table.sort(k) return table.concat(k, ",") end
  )");
  EXPECT_TRUE(
      Holds("keys(seen[1]) == 'cmd,counter,message' and seen[1].message == 'abc' and seen[1].counter == 7"));
  EXPECT_TRUE(Holds("keys(seen[2]) == 'cmd,counter' and seen[2].cmd == -25536"));
  EXPECT_TRUE(Holds("keys(seen[3]) == 'cmd,counter,header,time,timezone' and seen[3].header == 1"));
  // In Lua 1.0 == 1 holds, so math.type is needed to tell that the time arrived as an integer and
  // not as a float.
  EXPECT_TRUE(Holds(
      "math.type(seen[3].time) == 'integer' and seen[3].time == 1 << 40 and seen[3].timezone == 28800"));
}

TEST_F(MessageBridgeTest, TheHookComesFirstAndFailuresAreReportedWithoutStoppingDispatch) {
  const int top = lua::Top(state.Raw());
  int offered = 0;
  // Returning true takes the message away from the scripts, which happens for type 1. Type 2
  // throws, and the later types return false and go on to Lua.
  bridge->onReceiveMessage = Delegate<bool(AbstractMessage&)>::FromCallable([&](AbstractMessage& message) {
    ++offered;
    if (message.messageType == 2) throw InvalidOperationError("hook failed");
    return message.messageType == 1;
  });
  bridge->HandleMessage(*Received(16, 1, 1, "taken"));
  bridge->HandleMessage(*Received(16, 2, 2, "hook fails"));
  EXPECT_EQ(offered, 2);
  EXPECT_TRUE(Holds("#seen == 1 and seen[1].cmd == 2")) << "a failed hook leaves the message to the scripts";
  EXPECT_TRUE(log.Has(LogSeverity::Error, "Netwrok dispatch message error"));
  // A callback that fails is reported too, and the next message is dispatched as usual.
  bridge->onMessageCallback =
      Function("function(m) if m.cmd == 3 then error('script failed') end seen[#seen + 1] = m end");
  // The error is raised before the append, so message 3 leaves no entry and message 4 becomes the
  // second.
  bridge->HandleMessage(*Received(16, 3, 3, "x"));
  bridge->HandleMessage(*Received(16, 4, 4, "y"));
  EXPECT_EQ(log.Count("script failed"), 1u);
  EXPECT_TRUE(Holds("#seen == 2 and seen[2].cmd == 4"));
  EXPECT_EQ(lua::Top(state.Raw()), top) << "the stack is restored after every call";
}

}  // namespace
}  // namespace quillon
