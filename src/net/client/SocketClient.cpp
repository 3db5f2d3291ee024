#include "net/client/SocketClient.h"

namespace quillon {

const TypeInfo& SocketClient::StaticType() {
  static const TypeInfo type = ClassBuilder<SocketClient, NetworkClient>("Quillon.SocketClient").Build();
  return type;
}

std::string SocketClient::GetLocalIP() {
  const auto endPoint = EndPoint(true);
  return endPoint ? endPoint->address.ToString() : std::string();
}

int32_t SocketClient::GetLocalPort() {
  const auto endPoint = EndPoint(true);
  return endPoint ? endPoint->port : 0;
}

std::string SocketClient::GetRemoteIP() {
  const auto endPoint = EndPoint(false);
  return endPoint ? endPoint->address.ToString() : std::string();
}

int32_t SocketClient::GetRemotePort() {
  const auto endPoint = EndPoint(false);
  return endPoint ? endPoint->port : 0;
}

int32_t SocketClient::sendTimeout() {
  const Ref<Socket> socket = CurrentSocket();
  return socket ? socket->sendTimeout() : 0;
}

void SocketClient::setSendTimeout(int32_t milliseconds) {
  if (const Ref<Socket> socket = CurrentSocket()) socket->setSendTimeout(milliseconds);
}

int32_t SocketClient::receiveTimeout() {
  const Ref<Socket> socket = CurrentSocket();
  return socket ? socket->receiveTimeout() : 0;
}

void SocketClient::setReceiveTimeout(int32_t milliseconds) {
  if (const Ref<Socket> socket = CurrentSocket()) socket->setReceiveTimeout(milliseconds);
}

std::optional<IPEndPoint> SocketClient::EndPoint(bool local) {
  const Ref<Socket> socket = CurrentSocket();
  if (!socket) return std::nullopt;
  try {
    return local ? socket->LocalEndPoint() : socket->RemoteEndPoint();
  } catch (const std::exception&) {
    return std::nullopt;  // closed meanwhile: no end point, as without a socket
  }
}

}  // namespace quillon
