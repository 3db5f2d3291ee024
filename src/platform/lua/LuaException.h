#pragma once
/// The binding layer's exception: a Lua error that reached host code.

#include <string>

#include "base/Error.h"

namespace quillon::lua {

/// A failed protected call, or a call into a state that has been closed. Its message is the Lua error
/// text, a newline and the Lua traceback, so a report splits it into reason and stack at the first newline.
class LuaException : public Error {
 public:
  LuaException(std::string luaText, std::string traceback)
      : Error("LuaException", traceback.empty() ? luaText : luaText + "\n" + traceback),
        luaText_(std::move(luaText)),
        traceback_(std::move(traceback)) {}

  /// The error value as Lua saw it, without the traceback.
  const std::string& LuaText() const noexcept { return luaText_; }
  /// Lua's "stack traceback:" text, or empty when there was none.
  const std::string& Traceback() const noexcept { return traceback_; }

 private:
  std::string luaText_;
  std::string traceback_;
};

}  // namespace quillon::lua
