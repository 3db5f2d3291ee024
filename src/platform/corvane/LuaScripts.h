#pragma once
/// What the service library offers Lua states: chunk compiling, archive loaders, the script loader and
/// the `cvlua` table. Every function here runs on the thread that owns the state.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corvane/Exports.h"
#include "platform/corvane/KeyedArchive.h"

namespace quillon::corvane {

/// The archive text of script archives. They are sealed with the empty key: their seal still proves them
/// whole, and the script loader is given no key to ask for.
inline constexpr std::string_view kScriptArchiveText = "lua";

/// Replaces the routine that compiles chunks; null puts back Lua's own. Any thread.
void SetLoadBufferDelegate(CvLoadBufferDelegate delegate);

/// Compiles bytes as a text chunk called `name`, leaving the function (or an error message) on the stack;
/// a binary chunk is refused.
int CompileChunk(lua_State* state, std::span<const uint8_t> bytes, const std::string& name);

/// Pushes one value that shares ownership of the archive: calling it with an entry name gives the
/// entry's bytes as a string (or, with `compile`, the entry compiled as a chunk), nil when it is missing.
void PushArchiveLoader(lua_State* state, std::shared_ptr<const KeyedArchive> archive, bool compile);

/// The script files of a state, looked up through its archives in order: the first one that has a file wins.
class ScriptLoader {
 public:
  explicit ScriptLoader(std::vector<std::shared_ptr<const KeyedArchive>> archives)
      : archives_(std::move(archives)) {}

  /// A script file's bytes; none when no archive has it.
  std::optional<std::vector<uint8_t>> Find(std::string_view path) const;

 private:
  std::vector<std::shared_ptr<const KeyedArchive>> archives_;
};

/// The loader that `cvlua.LuaFileLoader.function` made for the state, or null.
ScriptLoader* StateScriptLoader(lua_State* state);

/// Sets the global table `cvlua` with `LuaFileLoader` (holding the field "function") and `log`.
void OpenCvlua(lua_State* state);

}  // namespace quillon::corvane
