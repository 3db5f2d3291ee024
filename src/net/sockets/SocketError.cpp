#include "net/sockets/SocketError.h"

#include <cerrno>
#include <cstring>

namespace quillon {

SocketError SocketError::FromErrno(std::string_view call) {
  const int code = errno;
  std::string message(call);
  message.append(": ").append(std::strerror(code));
  return SocketError(code, std::move(message));
}

int SocketErrorCode(const std::exception& error) {
  const auto* socketError = dynamic_cast<const SocketError*>(&error);
  return socketError ? socketError->Code() : 0;
}

}  // namespace quillon
