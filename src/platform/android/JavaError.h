#pragma once

#include <string>
#include <string_view>

#include "base/Error.h"

namespace quillon::android {

/// An exception raised on the Java side, or a call the Java side cannot take (no such class, method or
/// field, a thread that is not attached). Its type name is the Java exception's class, so that logs read
/// as they do on a device.
struct JavaError : Error {
  JavaError(std::string_view javaClass, std::string message) : Error(javaClass, std::move(message)) {}
};

}  // namespace quillon::android
