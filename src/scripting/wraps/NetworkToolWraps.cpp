/*
 * Binds the tools around the network client to Lua: the KCP peer, the payload cipher, the traffic
 * counters, the address and ping helpers and the lock-step record. Members whose native signature
 * suits the binder are bound directly; the others go through small free functions that take the
 * object as first parameter and adapt strings, messages, extra results or callbacks. The message
 * functions of the cipher share one header builder and one transform, so the encrypt test and both
 * directions work from the same header fields.
 */
#include "scripting/wraps/NetworkToolWraps.h"

#include "net/PeerKcp.h"
#include "net/message/AbstractMessage.h"
#include "net/message/LockstepInfo.h"
#include "net/payload/EncryptionTool.h"
#include "net/probe/IPPingTool.h"
#include "net/sockets/IPTool.h"
#include "net/transport/NetworkStatistic.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"

namespace quillon {
namespace {

// The scripts hand bytes over as strings; the members take views of them.
void PeerSendMessage(PeerKcp& peer, lua::Bytes data, int32_t length) { peer.sendMessage(data, length); }
// The length travels separately from the buffer and is passed on unchanged, so the caller must
// keep it within the bytes it supplies.
void PeerReadFromNetwork(PeerKcp& peer, lua::Bytes buffer, int32_t length) {
  peer.onReadFromNetwork(buffer, length);
}

// Collects the header fields the cipher is given besides the payload. The initialiser is
// positional, so the three values must stay in the order in which BodyHeader declares its members.
BodyHeader HeaderOf(const AbstractMessage& message) {
  return BodyHeader{message.getHeader(), message.messageType, message.serial};
}
// Answers from the header and the payload length; the payload bytes are not looked at here. The
// message must not be null, because it is dereferenced at once.
bool CanEncryptMessage(EncryptionTool& tool, Ref<AbstractMessage> message) {
  return tool.CanEncrypt(HeaderOf(*message), message->protobuf.length);
}
// Shared body of EncryptMessage and DecryptMessage, with the flag choosing the direction. The
// payload is bound by reference, so whatever the tool changes through these arguments lands in the
// message itself and not in a copy.
void TransformMessage(EncryptionTool& tool, AbstractMessage& message, bool encrypt) {
  ProtobufData& payload = message.protobuf;
  // A message may carry no data buffer. It is then left as it is, and the dereferences below rely
  // on this test.
  if (!payload.data) return;
  if (encrypt) {
    tool.EncryptMessageData(HeaderOf(message), *payload.data, payload.length);
  } else {
    tool.DecryptMessageData(HeaderOf(message), *payload.data, payload.length);
  }
}
void EncryptMessage(EncryptionTool& tool, Ref<AbstractMessage> message) {
  TransformMessage(tool, *message, true);
}
void DecryptMessage(EncryptionTool& tool, Ref<AbstractMessage> message) {
  TransformMessage(tool, *message, false);
}
// Two results: the new bytes and their length.
lua::Bytes EncryptBytes(EncryptionTool& tool, lua::Bytes bytes, int32_t length, int32_t& newLength) {
  // The result can differ in size from the input, so the second result is taken from the new bytes
  // and not from the length passed in. If 10 bytes went in and 16 came back, newLength is 16.
  lua::Bytes result = tool.EncryptBytes(bytes, length);
  newLength = static_cast<int32_t>(result.size());
  return result;
}
// Mirror of EncryptBytes: the length given describes the encrypted input, and newLength reports
// the size of what the tool returned.
lua::Bytes DecryptBytes(EncryptionTool& tool, lua::Bytes bytes, int32_t length, int32_t& newLength) {
  lua::Bytes result = tool.DecryptBytes(bytes, length);
  newLength = static_cast<int32_t>(result.size());
  return result;
}
void SetKey(EncryptionTool& tool, lua::Bytes key) { tool.SetKey(key); }

Ref<IPPingTool> PingToolInstance() { return IPPingTool::GetInstance(); }
// Adapts the callback type: scripts supply a delegate that takes the host as a string by value,
// while the tool expects one that takes a const reference.
bool StartPing(IPPingTool& tool, std::string address, float timeout, int32_t count,
               Delegate<void(std::string, int32_t)> callback, int32_t pingType) {
  Delegate<void(const std::string&, int32_t)> done;
  // An absent callback must stay absent. Wrapping it regardless would give the tool a delegate
  // that looks set but calls an empty one.
  if (callback) {
    // The lambda captures the callback by value, so it stays usable after this function has
    // returned and the ping reports later.
    done = Delegate<void(const std::string&, int32_t)>::FromCallable(
        [callback](const std::string& host, int32_t milliseconds) { callback(host, milliseconds); });
  }
  return tool.StartPing(address, timeout, count, std::move(done), pingType);
}

std::string TryResovleIpv6(std::string ip) { return IPTool::TryResovleIpv6(ip); }
NullableString Domain2IP(std::string domain) { return IPTool::Domain2IP(domain); }
// Null goes straight back as null without reaching IPTool, which needs a real string. An empty
// string is not null and is still looked up.
NullableString GetDomain(NullableString text) { return text ? IPTool::GetDomain(*text) : std::nullopt; }

}  // namespace

// Sending and receiving use the adapters above because their data arrives as Lua strings. The
// getters conv and connected give scripts no way to assign them.
void Quillon_PeerKcpWrap::Register(lua::Binder& binder) {
  binder.Class<PeerKcp>("PeerKcp")
      .Method("connect", &PeerKcp::connect)
      .Method("close", &PeerKcp::close)
      .Method("update", &PeerKcp::update)
      .Method("resizeReceiveStream", &PeerKcp::resizeReceiveStream)
      .Method("sendMessage", &PeerSendMessage)
      .Method("onReadFromNetwork", &PeerReadFromNetwork)
      .Method("getPingTime", &PeerKcp::getPingTime)
      .Method("getCurrentTime", &PeerKcp::getCurrentTime)
      .Method("updateTime", &PeerKcp::updateTime)
      .Method("flush", &PeerKcp::flush)
      .Method("setLogMask", &PeerKcp::setLogMask)
      .Constructor<>()
      .Variable("verbose", &PeerKcp::verbose)
      .Getter("conv", &PeerKcp::conv)
      .Getter("connected", &PeerKcp::connected)
      .End();
}

// The script names CanEncrypt, EncryptMessageData and DecryptMessageData take a whole message,
// unlike the native functions of the same names, which take a header and payload parts.
void Quillon_EncryptionToolWrap::Register(lua::Binder& binder) {
  binder.Class<EncryptionTool>("EncryptionTool")
      .Method("CanEncrypt", &CanEncryptMessage)
      .Method("EncryptBytes", &EncryptBytes)
      .Method("DecryptBytes", &DecryptBytes)
      .Method("EncryptMessageData", &EncryptMessage)
      .Method("DecryptMessageData", &DecryptMessage)
      .Method("SetKey", &SetKey)
      .Constructor<>()
      .Variable("bEnableEncrytion", &EncryptionTool::bEnableEncrytion)
      .Variable("bEnableCompress", &EncryptionTool::bEnableCompress)
      .Variable("noEncryptForMessage", &EncryptionTool::noEncryptForMessage)
      .End();
}

// The counters are plain variables, so scripts can overwrite them one by one, without going
// through Reset or the recording methods.
void Quillon_NetworkStatisticWrap::Register(lua::Binder& binder) {
  binder.Class<NetworkStatistic>("NetworkStatistic")
      .Method("Reset", &NetworkStatistic::Reset)
      .Method("LogDebugData", &NetworkStatistic::LogDebugData)
      .Method("SendMessage", &NetworkStatistic::SendMessage)
      .Method("ReceiveMessage", &NetworkStatistic::ReceiveMessage)
      .Method("ReceivePacket", &NetworkStatistic::ReceivePacket)
      .Method("SendPacket", &NetworkStatistic::SendPacket)
      .Constructor<>()
      .Variable("sendDataSize", &NetworkStatistic::sendDataSize)
      .Variable("receiveDataSize", &NetworkStatistic::receiveDataSize)
      .Variable("sendPacketCount", &NetworkStatistic::sendPacketCount)
      .Variable("receivePacketCount", &NetworkStatistic::receivePacketCount)
      .Variable("sendMessageCount", &NetworkStatistic::sendMessageCount)
      .Variable("receiveMessageCount", &NetworkStatistic::receiveMessageCount)
      .Variable("sendMaxPacketSize", &NetworkStatistic::sendMaxPacketSize)
      .Variable("receiveMaxPacketSize", &NetworkStatistic::receiveMaxPacketSize)
      .Variable("sendMaxMessageSize", &NetworkStatistic::sendMaxMessageSize)
      .Variable("receiveMaxMessageSize", &NetworkStatistic::receiveMaxMessageSize)
      .End();
}

// A static library has no object behind it, so each entry is called without an instance.
void Quillon_IPToolWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("IPTool")
      .Function("TryResovleIpv6", &TryResovleIpv6)
      .Function("GetLocalIPAddress", &IPTool::GetLocalIPAddress)
      .Function("GetAllIPAddress", &IPTool::GetAllIPAddress)
      .Function("Domain2IP", &Domain2IP)
      .Function("GetDomain", &GetDomain)
      .Function("LocalIPIsChinaInland", &IPTool::LocalIPIsChinaInland)
      .End();
}

// Scripts can take the shared tool from GetInstance or construct one of their own; maxPingOnce and
// verbose are written on whichever object is used.
void Quillon_IPPingToolWrap::Register(lua::Binder& binder) {
  binder.Class<IPPingTool>("IPPingTool")
      .Function("GetInstance", &PingToolInstance)
      .Method("StartPing", &StartPing)
      .Method("Clear", &IPPingTool::Clear)
      .Constructor<>()
      .Variable("maxPingOnce", &IPPingTool::maxPingOnce)
      .Variable("verbose", &IPPingTool::verbose)
      .End();
}

// Pure data on a component: scripts read and write the fields directly, and no native code runs on
// a write. Related values such as LogicFrameRate and LogicDelta are therefore not adjusted to each
// other by an assignment.
void LockstepInfoWrap::Register(lua::Binder& binder) {
  binder.Class<LockstepInfo, engine::Behaviour>("LockstepInfo")
      .Variable("LogicFrameID", &LockstepInfo::LogicFrameID)
      .Variable("ServerFrameID", &LockstepInfo::ServerFrameID)
      .Variable("TickFrameID", &LockstepInfo::TickFrameID)
      .Variable("TickDelta", &LockstepInfo::TickDelta)
      .Variable("LogicDelta", &LockstepInfo::LogicDelta)
      .Variable("FramePerLogic", &LockstepInfo::FramePerLogic)
      .Variable("PlaySpeed", &LockstepInfo::PlaySpeed)
      .Variable("isPlayback", &LockstepInfo::isPlayback)
      .Variable("LogicFrameRate", &LockstepInfo::LogicFrameRate)
      .Variable("ServerFrameRate", &LockstepInfo::ServerFrameRate)
      .Variable("PingTime", &LockstepInfo::PingTime)
      .End();
}

}  // namespace quillon
