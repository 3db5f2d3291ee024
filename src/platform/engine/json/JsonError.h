#pragma once

#include <string>

#include "base/Error.h"

namespace quillon::engine {

/// JSON text that does not read: malformed text, or a value that does not fit the field it fills. The
/// message starts with where it happened, "file:line:column: " for text and "file: field.path: " for
/// fields, so that a game team finds the fault without a debugger.
struct JsonError : Error {
  explicit JsonError(std::string message) : Error("JsonError", std::move(message)) {}
};

}  // namespace quillon::engine
