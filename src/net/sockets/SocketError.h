#pragma once
/// A failed socket call, carrying the system's error number.

#include <string>
#include <string_view>

#include "base/Error.h"

namespace quillon {

/// A socket call failed; `Code()` is its errno (or, for a name lookup, the resolver's code).
class SocketError : public Error {
 public:
  SocketError(int code, std::string message) : Error("SocketError", std::move(message)), code_(code) {}

  /// The failure of `call` described by the current errno.
  static SocketError FromErrno(std::string_view call);

  int Code() const noexcept { return code_; }

 private:
  int code_;
};

/// The error number of a socket failure, 0 for any other exception.
int SocketErrorCode(const std::exception& error);

}  // namespace quillon
