/*
 * Binds the client connection classes and the echo test server to Lua, with one Register function
 * per class. Each function builds a chain on the binder: Class names the native type, its base if
 * it has one and the script name, the calls after it add members, and End closes the list. The
 * bases follow the native hierarchy, from NetworkClient through SocketClient to the TCP and UDP
 * clients, and from UDP on to UdpKcpClient, so a derived class lists just what it adds or
 * restates. No state is kept here; it stays in the native objects.
 */
#include "scripting/wraps/NetworkClientWraps.h"

#include "net/client/TcpSocketClient.h"
#include "net/client/UdpSocketClient.h"
#include "net/testserver/EchoTestServer.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"

namespace quillon {

/// The address a client reached crosses as an opaque boxed copy.
template <>
struct lua::IsBoxed<IPAddress> : std::true_type {};

namespace {

using SendTable = void (NetworkClient::*)(const lua::TableArg&);
using SendBytes = void (NetworkClient::*)(int32_t, int32_t, std::vector<uint8_t>, int32_t);

}  // namespace

// There is no Constructor entry, so scripts construct one of the concrete clients below and reach
// these members through it. A Variable is a data member that scripts read and write directly,
// while a Property runs the native setter on a write, as for maxSendBufferSize. Turning a Property
// into a Variable would bypass that setter.
void Quillon_NetworkClientWrap::Register(lua::Binder& binder) {
  // SendMessage is overloaded, so its bare address would be ambiguous; the two casts pick the
  // table form and the form with integers and a byte vector. Writing showDetailLog and calling
  // EnableDetailLog reach the same native function, so both spellings have the same effect.
  binder.Class<NetworkClient>("NetworkClient")
      .Method("Destroy", &NetworkClient::Destroy)
      .Method("GenMessageID", &NetworkClient::GenMessageID)
      .Method("SetConnectState", &NetworkClient::SetConnectState)
      .Method("GetConnectState", &NetworkClient::GetConnectState)
      .Method("SetEnable", &NetworkClient::SetEnable)
      .Method("Update", &NetworkClient::Update)
      .Method("Connect", &NetworkClient::Connect)
      .Method("Flush", &NetworkClient::Flush)
      .Method("Disconnect", &NetworkClient::Disconnect)
      .Method("SendMessage", static_cast<SendTable>(&NetworkClient::SendMessage),
              static_cast<SendBytes>(&NetworkClient::SendMessage))
      .Method("GetPingTime", &NetworkClient::GetPingTime)
      .Method("LogDebugData", &NetworkClient::LogDebugData)
      .Method("EnableDetailLog", &NetworkClient::EnableDetailLog)
      .Method("SendKeepAliveMessage", &NetworkClient::SendKeepAliveMessage)
      .Variable("magicNumber", &NetworkClient::magicNumber)
      .Property("name", &NetworkClient::name, &NetworkClient::setName)
      .Variable("connectionTimeout", &NetworkClient::connectionTimeout)
      .Variable("lastActiveTime", &NetworkClient::lastActiveTime)
      .Variable("mainThreadLastActiveTime", &NetworkClient::mainThreadLastActiveTime)
      .Variable("mainThreadPauseTimeout", &NetworkClient::mainThreadPauseTimeout)
      .Variable("keepAliveLastSendTimeMs", &NetworkClient::keepAliveLastSendTimeMs)
      .Variable("keepAliveInterval", &NetworkClient::keepAliveInterval)
      .Variable("keepAliveCmd", &NetworkClient::keepAliveCmd)
      .Variable("enableKeepAlive", &NetworkClient::enableKeepAlive)
      .Variable("busySleepTimeMs", &NetworkClient::busySleepTimeMs)
      .Variable("idleSleepTimeMs", &NetworkClient::idleSleepTimeMs)
      .Property("maxSendBufferSize", &NetworkClient::maxSendBufferSize, &NetworkClient::setMaxSendBufferSize)
      .Property("maxReadBytesPerPass", &NetworkClient::maxReadBytesPerPass,
                &NetworkClient::setMaxReadBytesPerPass)
      .Variable("onConnectedCallback", &NetworkClient::onConnectedCallback)
      .Variable("onErrorCallback", &NetworkClient::onErrorCallback)
      .Property("statistic", &NetworkClient::statistic, &NetworkClient::setStatistic)
      .Variable("remoteAddress", &NetworkClient::remoteAddress)
      .Variable("remotePort", &NetworkClient::remotePort)
      .StaticProperty("bUseNetBackgroundThread", &NetworkClient::GetUseNetBackgroundThread,
                      &NetworkClient::SetUseNetBackgroundThread)
      .Getter("enabled", &NetworkClient::enabled)
      .Property("showDetailLog", &NetworkClient::showDetailLog, &NetworkClient::EnableDetailLog)
      .Property("onMessageCallback", &NetworkClient::onMessageCallback, &NetworkClient::setOnMessageCallback)
      .Getter("isDestroyed", &NetworkClient::isDestroyed)
      .Property("encryption", &NetworkClient::encryption, &NetworkClient::setEncryption)
      .Getter("isUdp", &NetworkClient::isUdp)
      .Getter("available", &NetworkClient::available)
      .Getter("hasError", &NetworkClient::hasError)
      .End();
}

// Like its base, this class has no Constructor entry and serves as a shared layer for the TCP and
// UDP clients. The timeouts have setters; the endpoint methods just report.
void Quillon_SocketClientWrap::Register(lua::Binder& binder) {
  binder.Class<SocketClient, NetworkClient>("SocketClient")
      .Method("GetLocalIP", &SocketClient::GetLocalIP)
      .Method("GetLocalPort", &SocketClient::GetLocalPort)
      .Method("GetRemoteIP", &SocketClient::GetRemoteIP)
      .Method("GetRemotePort", &SocketClient::GetRemotePort)
      .Property("sendTimeout", &SocketClient::sendTimeout, &SocketClient::setSendTimeout)
      .Property("receiveTimeout", &SocketClient::receiveTimeout, &SocketClient::setReceiveTimeout)
      .End();
}

void Quillon_TcpSocketClientWrap::Register(lua::Binder& binder) {
  binder.Class<TcpSocketClient, SocketClient>("TcpSocketClient").Constructor<>().End();
}

// Here mtu is written straight into the field. The getter isUdp is named again although the base
// lists it, this time bound to the function as looked up in UdpSocketClient.
void Quillon_UdpSocketClientWrap::Register(lua::Binder& binder) {
  binder.Class<UdpSocketClient, SocketClient>("UdpSocketClient")
      .Constructor<>()
      .Variable("mtu", &UdpSocketClient::mtu)
      .Getter("isUdp", &UdpSocketClient::isUdp)
      .End();
}

// Deriving from the UDP client brings in mtu and isUdp, so construction is the one thing left to
// add.
void Quillon_UdpKcpClientWrap::Register(lua::Binder& binder) {
  binder.Class<UdpKcpClient, UdpSocketClient>("UdpKcpClient").Constructor<>().End();
}

// A component, hence no Constructor entry. Scripts may write port, but localPort and clientCount
// have getters alone and cannot be assigned.
void Quillon_EchoTestServerWrap::Register(lua::Binder& binder) {
  binder.Class<EchoTestServer, engine::Behaviour>("EchoTestServer")
      .Variable("port", &EchoTestServer::port)
      .Getter("localPort", &EchoTestServer::localPort)
      .Getter("clientCount", &EchoTestServer::clientCount)
      .End();
}

}  // namespace quillon
