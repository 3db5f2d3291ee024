#pragma once
/// What the start-up road and the script host ask of the native service library: start and stop, the log
/// stream, the scripts' native functions and the script-file hook. The library's format code is linked
/// in and called here directly; this is the one place that changes when the host reaches it by name.

#include <optional>
#include <string>

#include "base/Ref.h"
#include "core/log/ILogStream.h"

struct lua_State;

namespace quillon::NativeServices {

/// Starts the library; throws when the machine cannot run it. Main thread, once a process.
void InitLibrary();
/// Opens the log file at `path` (scrambled with the log key, compressed) and returns the stream over it.
/// After FiniLibrary every write, flush and close through it does nothing.
Ref<ILogStream> CreateLogStream(const std::string& path);
/// Shuts the library down: the log file is closed. Safe to call twice.
void FiniLibrary();

/// Registers the library's Lua functions on the state, the table `cvlua` among them.
void OpenLuaFunctions(lua_State* L);
/// The archive-mount function the scripts reach as the global `cvmmp`: cvmmp(path) opens the keyed data
/// archive at the real path and returns its loader, or nil when it does not open.
int MountArchive(lua_State* L);
/// A script file's text through the archives that `cvlua.LuaFileLoader.function` installed on the state;
/// none without an installed loader or when no archive has the file.
std::optional<std::string> LoadLuaFile(lua_State* L, const std::string& name);

}  // namespace quillon::NativeServices
